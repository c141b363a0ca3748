// Finds the functions that may be inlined: no parameters, exactly one call, not from themselves.
#pragma once

#include <map>
#include <set>
#include <string>

#include "gl/glsl/program_compiler.h"

namespace Vyn {
namespace GL {

/* Calls are counted in walk order, in which functions precede their callers.
A name with several definitions is never inlined: its calls are resolved by
name only and may mean another overload. */
class ProgramCompiler::InlineableFunctionLocator: public Visitor
{
private:
	std::map<ProgramSyntax::FunctionDeclaration*, unsigned> refcounts;
	std::set<ProgramSyntax::FunctionDeclaration*> inlineable;
	ProgramSyntax::FunctionDeclaration* current_function = nullptr;
	std::set<std::string> defined_names;
	std::set<std::string> overloaded_names;

public:
	using Visitor::visit;

	void apply(ProgramSyntax::Stage& s) override;

	void visit(ProgramSyntax::FunctionCall& call) override;
	void visit(ProgramSyntax::FunctionDeclaration& func) override;

	// The definitions of the inlineable functions.
	std::set<ProgramSyntax::FunctionDeclaration*>& get_result() { return inlineable; }
};

} // namespace GL
} // namespace Vyn
