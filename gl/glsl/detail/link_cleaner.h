// Clears the links that still point at nodes about to be removed from a stage.
#pragma once

#include <set>

#include "gl/glsl/program_compiler_visitor.h"

namespace Vyn {
namespace GL {
namespace Detail {

/* Run before a NodeRemover with the same set: whatever stays in the tree then
never points at a freed node (a call of a function that is removed while its
caller stays, as with functions that call each other).  Interface variables
inside removed nodes also leave the stage's maps and their partners' links. */
class LinkCleaner: public ProgramCompilerBase::Visitor
{
private:
	const std::set<ProgramSyntax::Node*>& to_remove;
	bool inside_removed = false;

public:
	explicit LinkCleaner(const std::set<ProgramSyntax::Node*>& nodes): to_remove(nodes) { }

	using Visitor::visit;

	void visit(ProgramSyntax::Block& block) override;
	void visit(ProgramSyntax::VariableReference& var) override;
	void visit(ProgramSyntax::MemberAccess& memacc) override;
	void visit(ProgramSyntax::Assignment& assign) override;
	void visit(ProgramSyntax::FunctionCall& call) override;
	void visit(ProgramSyntax::VariableDeclaration& var) override;
	void visit(ProgramSyntax::FunctionDeclaration& func) override;

private:
	template<typename T>
	void clear_if_removed(T*& link) const
	{
		if(link && to_remove.count(link))
			link = nullptr;
	}

	void forget_interface(ProgramSyntax::VariableDeclaration& var);
};

} // namespace Detail
} // namespace GL
} // namespace Vyn
