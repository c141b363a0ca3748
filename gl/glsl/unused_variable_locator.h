// Finds variables, assignments and aggregate declarations whose values nobody reads.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "gl/glsl/program_compiler.h"

namespace Vyn {
namespace GL {

/* A write is dead when the variable is written again, unconditionally and
wholly, before anything reads it, or when the variable's scope ends first.
Outputs are kept in a fragment stage, when a later stage reads them, and
for names starting with "gl_".  A struct or interface block is kept while a
member is read or a variable has its type; members of interface blocks are
kept or removed with their block.  Writes through a subscript or a member
and writes nested in expressions never make earlier writes dead; what a
function writes to its out and inout parameters is kept.  A call reads the
globals that the functions of its name read, and every global when one of
them has not been walked yet (a call before the definition, or recursion). */
class ProgramCompiler::UnusedVariableLocator: public Visitor
{
private:
	struct VariableInfo
	{
		bool local = false;
		std::vector<ProgramSyntax::Node*> assignments;  // writes not read yet
		bool conditionally_assigned = false;
		bool referenced = false;
	};

	using BlockVariableMap = std::map<ProgramSyntax::VariableDeclaration*, VariableInfo>;

	std::set<ProgramSyntax::Node*> unused_nodes;
	std::map<ProgramSyntax::Node*, ProgramSyntax::Node*> aggregates;  // member to its struct or block
	ProgramSyntax::Node* aggregate = nullptr;
	std::map<std::string, ProgramSyntax::Node*> instances;  // interface blocks by instance name
	std::vector<BlockVariableMap> variables;
	ProgramSyntax::Assignment* assignment = nullptr;
	ProgramSyntax::Expression* statement_expression = nullptr;
	bool assignment_target = false;
	bool assign_to_subscript = false;
	// Globals read by the definitions of each function name, calls included;
	// overloads share the name that calls are resolved by.
	std::map<std::string, std::set<ProgramSyntax::VariableDeclaration*>> global_reads;
	std::map<std::string, unsigned> unwalked_definitions;

public:
	using Visitor::visit;

	void apply(ProgramSyntax::Stage& s) override;

	void visit(ProgramSyntax::VariableReference& var) override;
	void visit(ProgramSyntax::MemberAccess& memacc) override;
	void visit(ProgramSyntax::BinaryExpression& binary) override;
	void visit(ProgramSyntax::Assignment& assign) override;
	void visit(ProgramSyntax::FunctionCall& call) override;
	void visit(ProgramSyntax::ExpressionStatement& expr) override;
	void visit(ProgramSyntax::StructDeclaration& strct) override;
	void visit(ProgramSyntax::VariableDeclaration& var) override;
	void visit(ProgramSyntax::InterfaceBlock& iface) override;
	void visit(ProgramSyntax::FunctionDeclaration& func) override;
	void visit(ProgramSyntax::Conditional& cond) override;
	void visit(ProgramSyntax::Iteration& iter) override;

	std::set<ProgramSyntax::Node*>& get_result() { return unused_nodes; }

private:
	void record_read(ProgramSyntax::VariableDeclaration* var);
	void record_assignment(ProgramSyntax::VariableDeclaration* var, ProgramSyntax::Node* node, bool self_referencing);
	void visit_aggregate(ProgramSyntax::Node& node, ProgramSyntax::Block& members);
	bool is_kept(const ProgramSyntax::VariableDeclaration& var, const VariableInfo& info) const;
	void merge_down();
};

} // namespace GL
} // namespace Vyn
