// Syntax tree of the shading-language dialect: node classes and their containers.
#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/ref_ptr.h"

namespace Vyn {
namespace GL {
namespace ProgramSyntax {

class NodeVisitor;

/* Root of the tree's classes.  Nodes own their children through RefPtr links;
the few raw pointers (declarations, definitions) point sideways and are never
followed on destruction. */
class Node
{
protected:
	Node() = default;
	Node(const Node&) = default;
	Node& operator=(const Node&) = default;

public:
	virtual ~Node() = default;

	// A new heap copy that the caller owns: children are cloned, raw links copied.
	virtual Node* clone() const = 0;
	// Calls the visitor's visit for the node's own class.
	virtual void visit(NodeVisitor& visitor) = 0;
};

// A copy of what link points at, or an empty link.
template<typename T>
RefPtr<T> clone_link(const RefPtr<T>& link)
{
	return link ? RefPtr<T>(static_cast<T*>(link->clone())) : RefPtr<T>();
}

// Owning links whose positions stay valid when others are inserted or removed.
// Copying clones every element.
template<typename T>
class NodeList: public std::list<RefPtr<T>>
{
public:
	NodeList() = default;
	NodeList(const NodeList& other):
		std::list<RefPtr<T>>()
	{
		for(const RefPtr<T>& node: other)
			this->push_back(clone_link(node));
	}
	NodeList(NodeList&&) = default;
	NodeList& operator=(const NodeList& other)
	{
		NodeList copy(other);
		this->swap(copy);
		return *this;
	}
	NodeList& operator=(NodeList&&) = default;
};

// Indexable owning links.  Copying clones every element.
template<typename T>
class NodeArray: public std::vector<RefPtr<T>>
{
public:
	NodeArray() = default;
	NodeArray(const NodeArray& other):
		std::vector<RefPtr<T>>()
	{
		this->reserve(other.size());
		for(const RefPtr<T>& node: other)
			this->push_back(clone_link(node));
	}
	NodeArray(NodeArray&&) = default;
	NodeArray& operator=(const NodeArray& other)
	{
		NodeArray copy(other);
		this->swap(copy);
		return *this;
	}
	NodeArray& operator=(NodeArray&&) = default;
};

struct StructDeclaration;
struct VariableDeclaration;
struct FunctionDeclaration;

// Base of the nodes that stand where a value is expected.
struct Expression: Node
{
protected:
	Expression() = default;
	Expression(const Expression&) = default;
};

struct Block: Node
{
	NodeList<Node> body;
	bool use_braces = false;
	// Filled by the compiler; a copy shares the copied block's entries.
	std::map<std::string, StructDeclaration*> types;
	std::map<std::string, VariableDeclaration*> variables;

	Block* clone() const override;
	void visit(NodeVisitor&) override;
};

struct Literal: Expression
{
	std::string token;

	Literal* clone() const override;
	void visit(NodeVisitor&) override;
};

struct ParenthesizedExpression: Expression
{
	RefPtr<Expression> expression;

	ParenthesizedExpression() = default;
	ParenthesizedExpression(const ParenthesizedExpression&);

	ParenthesizedExpression* clone() const override;
	void visit(NodeVisitor&) override;
};

struct VariableReference: Expression
{
	std::string name;
	VariableDeclaration* declaration = nullptr;

	VariableReference* clone() const override;
	void visit(NodeVisitor&) override;
};

struct MemberAccess: Expression
{
	RefPtr<Expression> left;
	std::string member;
	VariableDeclaration* declaration = nullptr;

	MemberAccess() = default;
	MemberAccess(const MemberAccess&);

	MemberAccess* clone() const override;
	void visit(NodeVisitor&) override;
};

struct UnaryExpression: Expression
{
	std::string oper;
	RefPtr<Expression> expression;
	bool prefix = true;

	UnaryExpression() = default;
	UnaryExpression(const UnaryExpression&);

	UnaryExpression* clone() const override;
	void visit(NodeVisitor&) override;
};

struct BinaryExpression: Expression
{
	RefPtr<Expression> left;
	std::string oper;  // "[" for a subscript
	RefPtr<Expression> right;
	std::string after;  // "]" for a subscript

	BinaryExpression() = default;
	BinaryExpression(const BinaryExpression&);

	BinaryExpression* clone() const override;
	void visit(NodeVisitor&) override;
};

struct Assignment: BinaryExpression
{
	bool self_referencing = false;
	VariableDeclaration* target_declaration = nullptr;

	Assignment* clone() const override;
	void visit(NodeVisitor&) override;
};

struct FunctionCall: Expression
{
	std::string name;
	FunctionDeclaration* declaration = nullptr;
	bool constructor = false;
	NodeArray<Expression> arguments;

	FunctionCall* clone() const override;
	void visit(NodeVisitor&) override;
};

struct ExpressionStatement: Node
{
	RefPtr<Expression> expression;

	ExpressionStatement() = default;
	ExpressionStatement(const ExpressionStatement&);

	ExpressionStatement* clone() const override;
	void visit(NodeVisitor&) override;
};

struct Import: Node
{
	std::string module;

	Import* clone() const override;
	void visit(NodeVisitor&) override;
};

struct Precision: Node
{
	std::string precision;
	std::string type;

	Precision* clone() const override;
	void visit(NodeVisitor&) override;
};

struct Layout: Node
{
	struct Qualifier
	{
		std::string identifier;
		std::string value;  // empty when none was given
	};

	std::vector<Qualifier> qualifiers;

	Layout* clone() const override;
	void visit(NodeVisitor&) override;
};

struct InterfaceLayout: Node
{
	std::string interface;
	Layout layout;

	InterfaceLayout* clone() const override;
	void visit(NodeVisitor&) override;
};

struct StructDeclaration: Node
{
	std::string name;
	Block members;

	StructDeclaration();

	StructDeclaration* clone() const override;
	void visit(NodeVisitor&) override;
};

struct VariableDeclaration: Node
{
	bool constant = false;
	std::string sampling;
	std::string interpolation;
	std::string interface;
	std::string precision;
	std::string type;
	StructDeclaration* type_declaration = nullptr;
	std::string name;
	bool array = false;
	RefPtr<Expression> array_size;
	RefPtr<Expression> init_expression;
	VariableDeclaration* linked_declaration = nullptr;
	RefPtr<Layout> layout;

	VariableDeclaration() = default;
	VariableDeclaration(const VariableDeclaration&);

	VariableDeclaration* clone() const override;
	void visit(NodeVisitor&) override;
};

struct InterfaceBlock: Node
{
	std::string interface;
	std::string name;
	Block members;
	std::string instance_name;
	bool array = false;

	InterfaceBlock();

	InterfaceBlock* clone() const override;
	void visit(NodeVisitor&) override;
};

struct FunctionDeclaration: Node
{
	std::string return_type;
	std::string name;
	NodeArray<VariableDeclaration> parameters;
	// The declaration with the body: this one when it has a body.
	FunctionDeclaration* definition = nullptr;
	Block body;

	FunctionDeclaration() = default;
	// A copy of a definition is its own definition.
	FunctionDeclaration(const FunctionDeclaration&);

	FunctionDeclaration* clone() const override;
	void visit(NodeVisitor&) override;
};

struct Conditional: Node
{
	RefPtr<Expression> condition;
	Block body;
	Block else_body;

	Conditional() = default;
	Conditional(const Conditional&);

	Conditional* clone() const override;
	void visit(NodeVisitor&) override;
};

// A "for" or "while" loop.
struct Iteration: Node
{
	RefPtr<Node> init_statement;
	RefPtr<Expression> condition;
	RefPtr<Expression> loop_expression;
	Block body;

	Iteration() = default;
	Iteration(const Iteration&);

	Iteration* clone() const override;
	void visit(NodeVisitor&) override;
};

struct Passthrough: Node
{
	RefPtr<Expression> subscript;

	Passthrough() = default;
	Passthrough(const Passthrough&);

	Passthrough* clone() const override;
	void visit(NodeVisitor&) override;
};

struct Return: Node
{
	RefPtr<Expression> expression;

	Return() = default;
	Return(const Return&);

	Return* clone() const override;
	void visit(NodeVisitor&) override;
};

struct Jump: Node
{
	std::string keyword;

	Jump* clone() const override;
	void visit(NodeVisitor&) override;
};

} // namespace ProgramSyntax
} // namespace GL
} // namespace Vyn
