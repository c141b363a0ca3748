// The pass framework of the program compiler: pass base, statement editing, node removal and gathering.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "gl/glsl/module.h"
#include "gl/glsl/traversing_visitor.h"

namespace Vyn {
namespace GL {

/* ProgramCompiler derives from this class, so that its passes and the ones
below are all named ProgramCompiler::Visitor, ProgramCompiler::BlockModifier
and so on, and ProgramCompiler::apply runs any of them. */
class ProgramCompilerBase
{
public:
	class Visitor;
	class BlockModifier;
	class NodeRemover;
	template<typename T>
	class NodeGatherer;

	/* Constructs a T from args, applies it to the stage and returns its result:
	what its get_result() gives, for a pass that has one; otherwise nothing. */
	template<typename T, typename... Args>
	static auto apply(ProgramSyntax::Stage& stage, Args&&... args);

protected:
	ProgramCompilerBase() = default;
	~ProgramCompilerBase() = default;
};

// Base of the passes: a traversal over one stage at a time.
class ProgramCompilerBase::Visitor: public ProgramSyntax::TraversingVisitor
{
protected:
	ProgramSyntax::Stage* stage = nullptr;  // the stage being walked, null outside apply

public:
	using TraversingVisitor::visit;

	// Walks the stage's content with stage set to it; the previous stage comes
	// back however the walk ends.
	virtual void apply(ProgramSyntax::Stage& s);
};

/* Lets a visit edit the block being walked: it sets remove_node to take the
visited statement out and appends to insert_nodes what goes in front of it.
Inserted statements are not visited in the same walk. */
class ProgramCompilerBase::BlockModifier: public Visitor
{
protected:
	bool remove_node = false;
	std::vector<RefPtr<ProgramSyntax::Node>> insert_nodes;

public:
	using Visitor::visit;

	void visit(ProgramSyntax::Block& block) override;

protected:
	// Replaces the visited statement by the statements of block (shared, not copied).
	void flatten_block(ProgramSyntax::Block& block);
	// Carries out the requests for the statement at i and moves i past it.
	void apply_and_increment(ProgramSyntax::Block& block, ProgramSyntax::NodeList<ProgramSyntax::Node>::iterator& i);
};

/* Takes the given nodes out of the tree: statements out of their blocks,
initialisers and loop initialisers out of their declarations and loops.  A
removed variable leaves the stage's interface maps and its link partner. */
class ProgramCompilerBase::NodeRemover: public Visitor
{
protected:
	std::set<ProgramSyntax::Node*> to_remove;

public:
	explicit NodeRemover(const std::set<ProgramSyntax::Node*>& nodes): to_remove(nodes) { }

	using Visitor::visit;

	void visit(ProgramSyntax::Block& block) override;
	void visit(ProgramSyntax::VariableDeclaration& var) override;
	void visit(ProgramSyntax::Iteration& iter) override;
};

// Collects the address of every T of the stage, in traversal order.
template<typename T>
class ProgramCompilerBase::NodeGatherer: public Visitor
{
protected:
	std::vector<T*> nodes;

public:
	using Visitor::visit;

	void visit(T& node) override
	{
		nodes.push_back(&node);
		Visitor::visit(node);
	}

	std::vector<T*>& get_result() { return nodes; }
};

template<typename T, typename... Args>
auto ProgramCompilerBase::apply(ProgramSyntax::Stage& stage, Args&&... args)
{
	T pass(std::forward<Args>(args)...);
	pass.apply(stage);
	if constexpr(requires(T& p) { p.get_result(); })
		return std::move(pass.get_result());
}

} // namespace GL
} // namespace Vyn
