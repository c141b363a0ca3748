#include "gl/glsl/function_resolver.h"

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
	if(func.definition==&func)
	{
		for(FunctionDeclaration* earlier: decls)
			earlier->definition = &func;
		decls.clear();
		decls.push_back(&func);
	}
	else if(!decls.empty() && decls.back()->definition)
		func.definition = decls.back()->definition;
	else
		decls.push_back(&func);

	Visitor::visit(func);
}

} // namespace GL
} // namespace Vyn
