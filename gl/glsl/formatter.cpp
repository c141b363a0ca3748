/*
 * Prints a stage into formatted: apply adds a "#version" line when the required version is
 * nonzero, then each visit appends its node's text. visit(Block) sets indent for its statements
 * and decides on braces, while visit(Conditional) uses else_if and braces_needed to print "else
 * if" on one line and to keep an "else" with the right "if". parameter_list and block_interface
 * change how declarations print inside parameter lists and interface blocks.
 */
#include "gl/glsl/formatter.h"

#include "core/scoped_assign.h"
#include "gl/version.h"
#include "strings/format.h"

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

namespace {

std::string spaces(unsigned level)
{
	return std::string(2*level, ' ');
}

bool joins_into_operator(char before, char after)
{
	// Only a doubled plus or minus would read as one operator; "+-" needs no space.
	return before==after && (before=='+' || before=='-');
}

// A body below the top level printed without braces.
bool prints_bare(const Block& block)
{
	return !block.use_braces && block.body.size()==1;
}

// The printed statement ends in an "if" that a following "else" would join.
bool leaves_if_open(const Node& statement)
{
	// An "if" without "else" is open, and so is one whose bare "else" body ends in an open "if",
	// as in "if(a) x; else if(b) y;". A loop with a bare body is open when its statement is.
	if(const Conditional* cond = dynamic_cast<const Conditional*>(&statement))
		return cond->else_body.body.empty() || (prints_bare(cond->else_body) && leaves_if_open(*cond->else_body.body.front()));
	if(const Iteration* iter = dynamic_cast<const Iteration*>(&statement))
		return prints_bare(iter->body) && leaves_if_open(*iter->body.body.front());
	return false;
}

} // namespace

void ProgramCompiler::Formatter::apply(Stage& s)
{
	const Version& version = s.required_version;
	if(version.major || version.minor)
	{
		// Version(3, 0) prints as "#version 300" and Version(1, 30) as "#version 130".
		formatted += format("#version %d%02d", version.major, version.minor);
		if(get_gl_api()==OPENGL_ES && version>=Version(3, 0))
			formatted += " es";
		formatted += '\n';
	}
	Visitor::apply(s);
}

void ProgramCompiler::Formatter::visit(Block& block)
{
	if(else_if>0)
		--else_if;

	const unsigned outer = indent;
	// At indent 0 a block gets braces only when its node or braces_needed asks; below that, also
	// whenever it holds other than exactly one statement.
	const bool braces = (block.use_braces || braces_needed || (indent>0 && block.body.size()!=1));
	// Cleared at once so the request covers this block only, not blocks nested in it.
	braces_needed = false;
	// Top-level statements stay at level 0; any other block's statements go one level deeper, with
	// or without braces.
	const unsigned level = (braces || indent>0 ? outer+1 : 0);
	if(braces)
		formatted += format("%s{\n", spaces(outer));

	for(auto i = block.body.begin(); i!=block.body.end(); )
	{
		// A block standing as a statement indents its own braces.
		if(!dynamic_cast<Block*>(i->get()))
			formatted += spaces(level);
		{
			const ScopedAssign<unsigned> statement_indent(indent, level);
			(*i)->visit(*this);
		}
		// A join never reaches past the first statement of a block.
		else_if = 0;
		if(++i!=block.body.end())
			formatted += '\n';
	}

	if(braces)
		formatted += format("\n%s}", spaces(outer));
}

void ProgramCompiler::Formatter::visit(Literal& literal)
{
	formatted += literal.token;
}

void ProgramCompiler::Formatter::visit(ParenthesizedExpression& parexpr)
{
	formatted += '(';
	parexpr.expression->visit(*this);
	formatted += ')';
}

void ProgramCompiler::Formatter::visit(VariableReference& var)
{
	formatted += var.name;
}

void ProgramCompiler::Formatter::visit(MemberAccess& memacc)
{
	memacc.left->visit(*this);
	formatted += format(".%s", memacc.member);
}

void ProgramCompiler::Formatter::visit(UnaryExpression& unary)
{
	if(unary.prefix)
	{
		formatted += unary.oper;
		append_operand(*unary.expression);
	}
	else
	{
		unary.expression->visit(*this);
		formatted += unary.oper;
	}
}

void ProgramCompiler::Formatter::visit(BinaryExpression& binary)
{
	binary.left->visit(*this);
	formatted += binary.oper;
	// For a-(-b) without parentheses this gives "a- -b" instead of "a--b".
	append_operand(*binary.right);
	formatted += binary.after;
}

void ProgramCompiler::Formatter::visit(Assignment& assign)
{
	assign.left->visit(*this);
	formatted += format(" %s ", assign.oper);
	assign.right->visit(*this);
}

void ProgramCompiler::Formatter::visit(FunctionCall& call)
{
	formatted += format("%s(", call.name);
	for(auto i = call.arguments.begin(); i!=call.arguments.end(); ++i)
	{
		if(i!=call.arguments.begin())
			formatted += ", ";
		(*i)->visit(*this);
	}
	formatted += ')';
}

void ProgramCompiler::Formatter::visit(ExpressionStatement& expr)
{
	expr.expression->visit(*this);
	formatted += ';';
}

void ProgramCompiler::Formatter::visit(Import& import)
{
	formatted += format("import %s;", import.module);
}

void ProgramCompiler::Formatter::visit(Precision& prec)
{
	formatted += format("precision %s %s;", prec.precision, prec.type);
}

void ProgramCompiler::Formatter::visit(Layout& layout)
{
	formatted += "layout(";
	for(auto i = layout.qualifiers.begin(); i!=layout.qualifiers.end(); ++i)
	{
		if(i!=layout.qualifiers.begin())
			formatted += ", ";
		formatted += i->identifier;
		if(!i->value.empty())
			formatted += format("=%s", i->value);
	}
	formatted += ')';
}

void ProgramCompiler::Formatter::visit(InterfaceLayout& layout)
{
	layout.layout.visit(*this);
	formatted += format(" %s;", layout.interface);
}

void ProgramCompiler::Formatter::visit(StructDeclaration& strct)
{
	formatted += format("struct %s\n", strct.name);
	strct.members.visit(*this);
	formatted += ';';
}

void ProgramCompiler::Formatter::visit(VariableDeclaration& var)
{
	if(var.layout)
	{
		var.layout->visit(*this);
		formatted += ' ';
	}
	if(var.constant)
		formatted += "const ";
	if(!var.interpolation.empty())
		formatted += format("%s ", var.interpolation);
	if(!var.sampling.empty())
		formatted += format("%s ", var.sampling);
	// Members of an interface block leave out the qualifier the block already states.
	if(!var.interface.empty() && var.interface!=block_interface)
		formatted += format("%s ", interface_keyword(var.interface));
	if(!var.precision.empty())
		formatted += format("%s ", var.precision);
	formatted += format("%s %s", var.type, var.name);
	if(var.array)
	{
		formatted += '[';
		if(var.array_size)
			var.array_size->visit(*this);
		formatted += ']';
	}
	if(var.init_expression)
	{
		formatted += " = ";
		var.init_expression->visit(*this);
	}
	// Parameters are joined by commas, not ended by semicolons.
	if(!parameter_list)
		formatted += ';';
}

void ProgramCompiler::Formatter::visit(InterfaceBlock& iface)
{
	formatted += format("%s %s\n", iface.interface, iface.name);
	{
		const ScopedAssign<std::string> members_interface(block_interface, iface.interface);
		iface.members.visit(*this);
	}
	if(!iface.instance_name.empty())
	{
		formatted += format(" %s", iface.instance_name);
		if(iface.array)
			formatted += "[]";
	}
	formatted += ';';
}

void ProgramCompiler::Formatter::visit(FunctionDeclaration& func)
{
	formatted += format("%s %s(", func.return_type, func.name);
	for(auto i = func.parameters.begin(); i!=func.parameters.end(); ++i)
	{
		if(i!=func.parameters.begin())
			formatted += ", ";
		const ScopedAssign<bool> in_parameters(parameter_list, true);
		(*i)->visit(*this);
	}
	formatted += ')';
	// Only the declaration that is its own definition prints its body; others print as prototypes.
	if(func.definition==&func)
	{
		formatted += '\n';
		func.body.visit(*this);
	}
	else
		formatted += ';';
}

void ProgramCompiler::Formatter::visit(Conditional& cond)
{
	if(else_if)
	{
		// The newline and indentation after "else" become one space, and the statements of this
		// "if" move back one level to line up with the "else".
		formatted.replace(formatted.rfind('\n'), std::string::npos, 1, ' ');
		indent -= else_if;
	}

	formatted += "if(";
	cond.condition->visit(*this);
	formatted += ")\n";
	// Braces keep the "else" from an inner "if" that has none.
	const bool has_else = !cond.else_body.body.empty();
	// For "if(a) if(b) x; else y;" the outer body gets braces so the "else" stays with the outer
	// "if".
	braces_needed = (has_else && prints_bare(cond.body) && leaves_if_open(*cond.body.body.front()));
	cond.body.visit(*this);
	if(has_else)
	{
		formatted += format("\n%selse\n", spaces(indent));
		// The else body's block takes this to 1, so only an "if" that is its first direct
		// statement sees it; any nested block takes it to 0.
		const ScopedAssign<unsigned> joining(else_if, 2);
		cond.else_body.visit(*this);
	}
}

void ProgramCompiler::Formatter::visit(Iteration& iter)
{
	// A loop with an initialiser or step, or with no condition at all, prints as "for"; the
	// initialiser statement prints its own semicolon.
	if(iter.init_statement || !iter.condition || iter.loop_expression)
	{
		formatted += "for(";
		if(iter.init_statement)
			iter.init_statement->visit(*this);
		else
			formatted += ';';
		if(iter.condition)
		{
			formatted += ' ';
			iter.condition->visit(*this);
		}
		formatted += ';';
		if(iter.loop_expression)
		{
			formatted += ' ';
			iter.loop_expression->visit(*this);
		}
	}
	else
	{
		formatted += "while(";
		iter.condition->visit(*this);
	}
	formatted += ')';

	if(iter.body.body.empty())
		formatted += " { }";
	else
	{
		formatted += '\n';
		iter.body.visit(*this);
	}
}

void ProgramCompiler::Formatter::visit(Return& ret)
{
	formatted += "return";
	if(ret.expression)
	{
		formatted += ' ';
		ret.expression->visit(*this);
	}
	formatted += ';';
}

void ProgramCompiler::Formatter::visit(Jump& jump)
{
	formatted += format("%s;", jump.keyword);
}

void ProgramCompiler::Formatter::append_operand(Expression& operand)
{
	const std::string::size_type start = formatted.size();
	operand.visit(*this);
	// Nothing is inserted when the operand printed nothing or the text was empty.
	if(start>0 && start<formatted.size() && joins_into_operator(formatted[start-1], formatted[start]))
		formatted.insert(start, 1, ' ');
}

/* Below GLSL 1.30 stage variables use the old keywords; function parameters
keep theirs in every version. */
std::string ProgramCompiler::Formatter::interface_keyword(const std::string& interface) const
{
	if(parameter_list || stage->required_version>=Version(1, 30))
		return interface;
	// Vertex "in" becomes "attribute", and vertex "out" and fragment "in" become "varying".
	if(stage->type==VERTEX)
	{
		if(interface=="in")
			return "attribute";
		if(interface=="out")
			return "varying";
	}
	else if(stage->type==FRAGMENT && interface=="in")
		return "varying";
	return interface;
}

} // namespace GL
} // namespace Vyn
