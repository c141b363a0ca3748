// Test helpers: a compact printed form of syntax trees, and parsing into it.
#pragma once

#include <stdexcept>
#include <string>

#include "gl/glsl/module.h"
#include "gl/glsl/node_visitor.h"
#include "gl/glsl/program_parser.h"

namespace GlslTest {

using namespace Vyn::GL::ProgramSyntax;

/* Expressions print as prefix lists: (op left right), [op left right] for an
assignment, (op x) for a prefix and (x op) for a postfix operator, (. x m) for
a member, ([] a i) for a subscript, (x) for parentheses, f(a, b) for a call
and new T(a) for a constructor.  Statements print as source text, a block in
braces only when it uses them. */
class Dumper: public NodeVisitor
{
private:
	std::string out;

public:
	using NodeVisitor::visit;

	static std::string of(Node& node)
	{
		Dumper dumper;
		node.visit(dumper);
		return dumper.out;
	}

	void visit(Block& block) override
	{
		std::string body;
		for(const auto& statement: block.body)
			body += (body.empty() ? "" : " ")+of(*statement);
		out += block.use_braces ? "{"+body+"}" : body;
	}

	void visit(Literal& literal) override { out += literal.token; }
	void visit(ParenthesizedExpression& parexpr) override { out += "("+of(*parexpr.expression)+")"; }
	void visit(VariableReference& var) override { out += var.name; }
	void visit(MemberAccess& memacc) override { out += "(. "+of(*memacc.left)+" "+memacc.member+")"; }

	void visit(UnaryExpression& unary) override
	{
		out += unary.prefix ? "("+unary.oper+" "+of(*unary.expression)+")" : "("+of(*unary.expression)+" "+unary.oper+")";
	}

	void visit(BinaryExpression& binary) override
	{
		out += "("+binary.oper+binary.after+" "+of(*binary.left)+" "+of(*binary.right)+")";
	}

	void visit(Assignment& assign) override
	{
		out += "["+assign.oper+" "+of(*assign.left)+" "+of(*assign.right)+"]";
	}

	void visit(FunctionCall& call) override
	{
		out += (call.constructor ? "new " : "")+call.name+"(";
		for(std::size_t i = 0; i<call.arguments.size(); ++i)
			out += (i ? ", " : "")+of(*call.arguments[i]);
		out += ")";
	}

	void visit(ExpressionStatement& expr) override { out += of(*expr.expression)+";"; }
	void visit(Import& import) override { out += "import "+import.module+";"; }
	void visit(Precision& prec) override { out += "precision "+prec.precision+" "+prec.type+";"; }

	void visit(Layout& layout) override
	{
		out += "layout(";
		for(std::size_t i = 0; i<layout.qualifiers.size(); ++i)
		{
			const Layout::Qualifier& q = layout.qualifiers[i];
			out += (i ? ", " : "")+q.identifier+(q.value.empty() ? "" : "="+q.value);
		}
		out += ")";
	}

	void visit(InterfaceLayout& layout) override { out += of(layout.layout)+" "+layout.interface+";"; }
	void visit(StructDeclaration& strct) override { out += "struct "+strct.name+" "+of(strct.members)+";"; }

	void visit(VariableDeclaration& var) override
	{
		if(var.layout)
			out += of(*var.layout)+" ";
		for(const std::string* word: { &var.sampling, &var.interpolation, &var.interface, &var.precision })
			if(!word->empty())
				out += *word+" ";
		out += (var.constant ? "const " : "")+var.type+" "+var.name;
		if(var.array)
			out += "["+(var.array_size ? of(*var.array_size) : std::string())+"]";
		if(var.init_expression)
			out += " = "+of(*var.init_expression);
		out += ";";
	}

	void visit(InterfaceBlock& iface) override
	{
		out += iface.interface+" "+iface.name+" "+of(iface.members);
		if(!iface.instance_name.empty())
			out += " "+iface.instance_name+(iface.array ? "[]" : "");
		out += ";";
	}

	void visit(FunctionDeclaration& func) override
	{
		out += func.return_type+" "+func.name+"(";
		for(std::size_t i = 0; i<func.parameters.size(); ++i)
		{
			const VariableDeclaration& p = *func.parameters[i];
			out += (i ? ", " : "")+(p.interface.empty() ? "" : p.interface+" ")+p.type+" "+p.name;
		}
		out += ")";
		out += func.definition==&func ? " "+of(func.body) : ";";
	}

	void visit(Conditional& cond) override
	{
		out += "if("+of(*cond.condition)+") "+of(cond.body);
		if(!cond.else_body.body.empty() || cond.else_body.use_braces)
			out += " else "+of(cond.else_body);
	}

	void visit(Iteration& iter) override
	{
		out += "for("+(iter.init_statement ? of(*iter.init_statement) : ";");
		out += " "+(iter.condition ? of(*iter.condition) : std::string())+";";
		out += " "+(iter.loop_expression ? of(*iter.loop_expression) : std::string())+") ";
		out += of(iter.body);
	}

	void visit(Passthrough& pass) override
	{
		out += "passthrough"+(pass.subscript ? "["+of(*pass.subscript)+"]" : std::string())+";";
	}

	void visit(Return& ret) override
	{
		out += "return"+(ret.expression ? " "+of(*ret.expression) : std::string())+";";
	}

	void visit(Jump& jump) override { out += jump.keyword+";"; }
};

// One global declaration a line; each stage section opens with "-- vertex" and the like.
inline std::string dump(const Module& module)
{
	static const char* const names[] = { "shared", "vertex", "geometry", "fragment" };
	std::string out;
	auto add_section = [&out](const Stage& stage) {
		for(const auto& statement: stage.content.body)
			out += Dumper::of(*statement)+"\n";
	};
	add_section(module.shared);
	for(const Stage& stage: module.stages)
	{
		out += std::string("-- ")+names[stage.type]+"\n";
		add_section(stage);
	}
	return out;
}

inline std::string parse_dump(const std::string& text)
{
	Vyn::GL::ProgramParser parser;
	return dump(*parser.parse(text, "test.glsl"));
}

// The message of the parse's failure, or "no error".
inline std::string parse_error(const std::string& text)
{
	try
	{
		Vyn::GL::ProgramParser parser;
		parser.parse(text, "test.glsl");
	}
	catch(const std::runtime_error& e)
	{
		return e.what();
	}
	return "no error";
}

// The printed form of one expression, parsed as the statement of a function body.
inline std::string expression(const std::string& text, const std::string& declarations = std::string())
{
	Vyn::GL::ProgramParser parser;
	Module& module = *parser.parse(declarations+"void f() { "+text+"; }", "test.glsl");
	const auto& func = static_cast<const FunctionDeclaration&>(*module.shared.content.body.back());
	return Dumper::of(*static_cast<const ExpressionStatement&>(*func.body.body.front()).expression);
}

} // namespace GlslTest
