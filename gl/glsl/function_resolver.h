// Links function calls and prototypes of a stage to their functions.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "gl/glsl/program_compiler.h"

namespace Vyn {
namespace GL {

/* A call names the last declaration of its name seen before it, whatever its
parameters (calls are not typed); calls of GLSL's own functions and of
constructors keep a null declaration.  A function with a body becomes the
definition of the declarations of its name and parameter types before it; a
prototype written after such a definition takes that definition. */
class ProgramCompiler::FunctionResolver: public Visitor
{
private:
	std::map<std::string, std::vector<ProgramSyntax::FunctionDeclaration*>> functions;

public:
	using Visitor::visit;

	void visit(ProgramSyntax::FunctionCall& call) override;
	void visit(ProgramSyntax::FunctionDeclaration& func) override;
};

} // namespace GL
} // namespace Vyn
