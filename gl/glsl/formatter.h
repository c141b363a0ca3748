// Prints one compiled stage as GLSL text.
#pragma once

#include <string>

#include "gl/glsl/program_compiler.h"

namespace Vyn {
namespace GL {

/* Compact output: no spaces around binary operators (but between two signs
that would read as "++" or "--"), two spaces per indentation level, braces on
lines of their own, and a "#version" line only when a pass raised the stage's
required version.  The text has no final newline. */
class ProgramCompiler::Formatter: public Visitor
{
private:
	std::string formatted;
	unsigned indent = 0;
	bool parameter_list = false;
	unsigned else_if = 0;  // countdown that joins an "if" to the "else" line above it
	bool braces_needed = false;  // the next block keeps its braces whatever it holds
	std::string block_interface;

public:
	using Visitor::visit;

	void apply(ProgramSyntax::Stage& s) override;
	const std::string& get_result() const { return formatted; }

	void visit(ProgramSyntax::Block& block) override;
	void visit(ProgramSyntax::Literal& literal) override;
	void visit(ProgramSyntax::ParenthesizedExpression& parexpr) override;
	void visit(ProgramSyntax::VariableReference& var) override;
	void visit(ProgramSyntax::MemberAccess& memacc) override;
	void visit(ProgramSyntax::UnaryExpression& unary) override;
	void visit(ProgramSyntax::BinaryExpression& binary) override;
	void visit(ProgramSyntax::Assignment& assign) override;
	void visit(ProgramSyntax::FunctionCall& call) override;
	void visit(ProgramSyntax::ExpressionStatement& expr) override;
	void visit(ProgramSyntax::Import& import) override;
	void visit(ProgramSyntax::Precision& prec) override;
	void visit(ProgramSyntax::Layout& layout) override;
	void visit(ProgramSyntax::InterfaceLayout& layout) override;
	void visit(ProgramSyntax::StructDeclaration& strct) override;
	void visit(ProgramSyntax::VariableDeclaration& var) override;
	void visit(ProgramSyntax::InterfaceBlock& iface) override;
	void visit(ProgramSyntax::FunctionDeclaration& func) override;
	void visit(ProgramSyntax::Conditional& cond) override;
	void visit(ProgramSyntax::Iteration& iter) override;
	void visit(ProgramSyntax::Return& ret) override;
	void visit(ProgramSyntax::Jump& jump) override;

private:
	// Appends the operand, after a space when the text would otherwise end in
	// a sign that the operand's first sign joins into "++" or "--".
	void append_operand(ProgramSyntax::Expression& operand);
	std::string interface_keyword(const std::string& interface) const;
};

} // namespace GL
} // namespace Vyn
