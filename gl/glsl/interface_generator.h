// Creates the variables that carry values from one stage to the next.
#pragma once

#include <map>
#include <string>

#include "gl/glsl/program_compiler.h"

namespace Vyn {
namespace GL {

/* Registers the stage's inputs and outputs in its maps and links inputs to the
previous stage's outputs of the same name.  A name that the stage reads but
does not declare becomes an input when the previous stage outputs it (also
under that stage's output prefix); an output declared inside a function
becomes a top-level output assigned in its place; "passthrough" copies every
input to an output under this stage's prefix.  Generated declarations go in
front of the top-level statement that caused them.  Function parameters and
members of interface blocks are never moved or generated. */
class ProgramCompiler::InterfaceGenerator: public BlockModifier
{
private:
	std::string in_prefix;
	std::string out_prefix;
	unsigned scope_level = 0;
	bool block_members = false;
	// The generated declarations waiting to be inserted, by name.
	std::map<std::string, RefPtr<ProgramSyntax::Node>> iface_declarations;

public:
	using BlockModifier::visit;

	void apply(ProgramSyntax::Stage& s) override;

	void visit(ProgramSyntax::Block& block) override;
	void visit(ProgramSyntax::VariableReference& var) override;
	void visit(ProgramSyntax::VariableDeclaration& var) override;
	void visit(ProgramSyntax::InterfaceBlock& iface) override;
	void visit(ProgramSyntax::FunctionDeclaration& func) override;
	void visit(ProgramSyntax::Passthrough& pass) override;

	// "_vs_out_" for vertex, "_gs_out_" for geometry, empty for the others.
	static std::string get_out_prefix(ProgramSyntax::StageType type);

private:
	std::string change_prefix(const std::string& name, const std::string& prefix) const;
	// False when the stage already has or awaits an interface variable of the name.
	bool generate_interface(ProgramSyntax::VariableDeclaration& var, const std::string& iface, const std::string& name);
	void insert_assignment(const std::string& name, const RefPtr<ProgramSyntax::Expression>& value);
	void insert_pending_declarations(ProgramSyntax::Block& block, ProgramSyntax::NodeList<ProgramSyntax::Node>::iterator position);
	ProgramSyntax::VariableDeclaration* pending(const std::string& name) const;
};

} // namespace GL
} // namespace Vyn
