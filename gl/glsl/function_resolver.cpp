#include "gl/glsl/function_resolver.h"

#include <algorithm>

#include "gl/glsl/detail/same_parameter_types.h"

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

void ProgramCompiler::FunctionResolver::visit(FunctionCall& call)
{
	auto i = functions.find(call.name);
	if(i!=functions.end() && !i->second.empty())
		call.declaration = i->second.back();
	Visitor::visit(call);
}

// A declaration counts as a definition by its body, not by a definition link
// that an earlier run or the combiner left on it.
void ProgramCompiler::FunctionResolver::visit(FunctionDeclaration& func)
{
	std::vector<FunctionDeclaration*>& decls = functions[func.name];
	const auto same_overload = [&func](const FunctionDeclaration* decl){ return Detail::same_parameter_types(*decl, func); };
	if(func.definition==&func)
	{
		for(FunctionDeclaration* earlier: decls)
			if(same_overload(earlier))
				earlier->definition = &func;
		std::erase_if(decls, same_overload);
		decls.push_back(&func);
	}
	else
	{
		auto last = std::find_if(decls.rbegin(), decls.rend(), same_overload);
		if(last!=decls.rend() && (*last)->definition)
			func.definition = (*last)->definition;
		else
			decls.push_back(&func);
	}

	Visitor::visit(func);
}

} // namespace GL
} // namespace Vyn
