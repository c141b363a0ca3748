#include "gl/glsl/node_visitor.h"

namespace Vyn {
namespace GL {
namespace ProgramSyntax {

void NodeVisitor::visit(Assignment& assign)
{
	visit(static_cast<BinaryExpression&>(assign));
}

} // namespace ProgramSyntax
} // namespace GL
} // namespace Vyn
