/*
 * Compares parameter types pairwise; lists of different lengths never match, and names are
 * ignored, so f(float a) matches f(float b) but not f(float a, int n).
 */
#include "gl/glsl/detail/same_parameter_types.h"

#include <algorithm>

namespace Vyn {
namespace GL {
namespace Detail {

using namespace ProgramSyntax;

bool same_parameter_types(const FunctionDeclaration& first, const FunctionDeclaration& second)
{
	return std::equal(first.parameters.begin(), first.parameters.end(), second.parameters.begin(), second.parameters.end(),
		[](const RefPtr<VariableDeclaration>& a, const RefPtr<VariableDeclaration>& b){ return a->type==b->type; });
}

} // namespace Detail
} // namespace GL
} // namespace Vyn
