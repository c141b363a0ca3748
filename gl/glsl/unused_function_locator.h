// Finds functions that nothing calls.
#pragma once

#include <set>
#include <vector>

#include "gl/glsl/program_compiler.h"

namespace Vyn {
namespace GL {

/* "main" with a body is always kept.  A function survives when a call walked
after it names it, or when a call names one of its prototypes.  Calls are
resolved by name only, so when one definition of a name survives, every
definition of that name does. */
class ProgramCompiler::UnusedFunctionLocator: public Visitor
{
private:
	std::set<ProgramSyntax::Node*> unused_nodes;
	std::set<ProgramSyntax::FunctionDeclaration*> used_definitions;
	std::vector<ProgramSyntax::FunctionDeclaration*> definitions;

public:
	using Visitor::visit;

	void apply(ProgramSyntax::Stage& s) override;

	void visit(ProgramSyntax::FunctionCall& call) override;
	void visit(ProgramSyntax::FunctionDeclaration& func) override;

	std::set<ProgramSyntax::Node*>& get_result() { return unused_nodes; }
};

} // namespace GL
} // namespace Vyn
