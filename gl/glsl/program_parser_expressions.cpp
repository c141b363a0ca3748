// Grammar of expressions: precedence climbing over one operator table.
#include "gl/glsl/program_parser.h"

#include <algorithm>
#include <stdexcept>

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

// Rows are searched top to bottom by find_operator, and the empty row with type 0 ends that
// search. A lower precedence number binds tighter. A token listed twice ("++", "--", "+", "-") is
// told apart by whether an operand has just been read: after an operand, "+" skips the prefix row
// at 3 and matches the binary row at 5.
const ProgramParser::Operator ProgramParser::operators[] =
{
	{ "[", 2, BINARY, LEFT_TO_RIGHT },
	{ "(", 2, BINARY, LEFT_TO_RIGHT },
	{ ".", 2, BINARY, LEFT_TO_RIGHT },
	{ "++", 2, POSTFIX, LEFT_TO_RIGHT },
	{ "--", 2, POSTFIX, LEFT_TO_RIGHT },
	{ "++", 3, PREFIX, RIGHT_TO_LEFT },
	{ "--", 3, PREFIX, RIGHT_TO_LEFT },
	{ "+", 3, PREFIX, RIGHT_TO_LEFT },
	{ "-", 3, PREFIX, RIGHT_TO_LEFT },
	{ "~", 3, PREFIX, RIGHT_TO_LEFT },
	{ "!", 3, PREFIX, RIGHT_TO_LEFT },
	{ "*", 4, BINARY, LEFT_TO_RIGHT },
	{ "/", 4, BINARY, LEFT_TO_RIGHT },
	{ "%", 4, BINARY, LEFT_TO_RIGHT },
	{ "+", 5, BINARY, LEFT_TO_RIGHT },
	{ "-", 5, BINARY, LEFT_TO_RIGHT },
	{ "<<", 6, BINARY, LEFT_TO_RIGHT },
	{ ">>", 6, BINARY, LEFT_TO_RIGHT },
	{ "<", 7, BINARY, LEFT_TO_RIGHT },
	{ ">", 7, BINARY, LEFT_TO_RIGHT },
	{ "<=", 7, BINARY, LEFT_TO_RIGHT },
	{ ">=", 7, BINARY, LEFT_TO_RIGHT },
	{ "==", 8, BINARY, LEFT_TO_RIGHT },
	{ "!=", 8, BINARY, LEFT_TO_RIGHT },
	{ "&", 9, BINARY, LEFT_TO_RIGHT },
	{ "^", 10, BINARY, LEFT_TO_RIGHT },
	{ "|", 11, BINARY, LEFT_TO_RIGHT },
	{ "&&", 12, BINARY, LEFT_TO_RIGHT },
	{ "^^", 13, BINARY, LEFT_TO_RIGHT },
	{ "||", 14, BINARY, LEFT_TO_RIGHT },
	{ "?", 15, BINARY, RIGHT_TO_LEFT },
	{ ":", 15, BINARY, RIGHT_TO_LEFT },
	{ "=", 16, BINARY, RIGHT_TO_LEFT },
	{ "+=", 16, BINARY, RIGHT_TO_LEFT },
	{ "-=", 16, BINARY, RIGHT_TO_LEFT },
	{ "*=", 16, BINARY, RIGHT_TO_LEFT },
	{ "/=", 16, BINARY, RIGHT_TO_LEFT },
	{ "%=", 16, BINARY, RIGHT_TO_LEFT },
	{ "<<=", 16, BINARY, RIGHT_TO_LEFT },
	{ ">>=", 16, BINARY, RIGHT_TO_LEFT },
	{ "&=", 16, BINARY, RIGHT_TO_LEFT },
	{ "^=", 16, BINARY, RIGHT_TO_LEFT },
	{ "|=", 16, BINARY, RIGHT_TO_LEFT },
	{ ",", 17, BINARY, LEFT_TO_RIGHT },
	{ "", 0, OperatorType(0), LEFT_TO_RIGHT }
};

namespace {

// The table level whose rows parse_binary builds as Assignment nodes; it must match the "=" rows
// of the table.
const unsigned assignment_precedence = 16;

// These tokens stop an expression at any precedence and are left for the caller to consume.
// Because "," is here, parse_function_call can read one argument per parse_expression call.
bool ends_expression(const std::string& token)
{
	return token==";" || token==")" || token=="]" || token==",";
}

} // namespace

/* Operators that bind tighter than precedence (all with 0).  A prefix
operator may open any operand, also the operand of another prefix operator. */
RefPtr<Expression> ProgramParser::parse_expression(unsigned precedence)
{
	const NestingGuard level(*this);

	RefPtr<Expression> left;
	// Height of the subtree held in left. Callees report the height of what they return through
	// the member expression_depth, and the final value is written back there for this call's own
	// caller.
	unsigned depth = 0;
	VariableReference* bare_name = nullptr;  // left, when it is a name just read
	while(true)
	{
		const std::string token = peek_token();
		if(ends_expression(token))
			break;

		if(!left)
		{
			left = parse_operand(bare_name);
			depth = expression_depth;
			check_nesting(depth);
			continue;
		}

		const Operator* oper = find_operator(token, true);
		// With precedence 5, as for the right side of "-", the input "b - c" stops at the second
		// "-" (5>=5) and returns b, so "a - b - c" groups as (a-b)-c. With precedence 0, nothing
		// stops except an ends_expression token.
		if(oper && precedence && oper->precedence>=precedence)
			break;

		if(token=="(")
		{
			// bare_name is set only when left is a name read by parse_operand with no operator
			// after it, so "(f)(x)" and "a.b(x)" both land here.
			if(!bare_name)
				throw std::runtime_error(format_error("Syntax error before '(': function name must be an identifier"));
			// bare_name points into the node still held by left; parse_function_call copies the
			// name before the assignment replaces left.
			left = parse_function_call(*bare_name);
			depth = expression_depth;
		}
		else if(token==".")
		{
			parse_token();
			MemberAccess* memacc = new MemberAccess;
			RefPtr<Expression> node(memacc);
			memacc->left = left;
			memacc->member = expect_identifier();
			left = node;
			++depth;
		}
		else if(oper && oper->type==POSTFIX)
		{
			UnaryExpression* unary = new UnaryExpression;
			RefPtr<Expression> node(unary);
			unary->oper = parse_token();
			unary->expression = left;
			unary->prefix = false;
			left = node;
			++depth;
		}
		else if(oper && oper->type==BINARY)
		{
			// parse_binary consumes the operator and its right side and leaves the new subtree's
			// height in expression_depth.
			left = parse_binary(left, *oper, depth);
			depth = expression_depth;
		}
		else
			throw std::runtime_error(format_syntax_error("an operator"));

		// Cleared after every operator step so that only a name directly before "(" can become a
		// call.
		bare_name = nullptr;
		check_nesting(depth);
	}

	// Reached when the first token already ends the expression, as with the ")" of "()".
	if(!left)
		throw std::runtime_error(format_syntax_error("an expression"));

	expression_depth = depth;
	return left;
}

RefPtr<Expression> ProgramParser::parse_operand(VariableReference*& bare_name)
{
	const std::string token = peek_token();
	if(token=="(")
	{
		parse_token();
		ParenthesizedExpression* parexpr = new ParenthesizedExpression;
		RefPtr<Expression> node(parexpr);
		// Precedence 0 lets the inner parse run until the ")" that ends_expression stops at.
		parexpr->expression = parse_expression();
		++expression_depth;
		expect(")");
		return node;
	}
	else if((!token.empty() && token[0]>='0' && token[0]<='9') || token=="true" || token=="false")
	{
		// A first character 0 to 9, or "true" or "false", makes a literal of height 1.
		Literal* literal = new Literal;
		RefPtr<Expression> node(literal);
		literal->token = parse_token();
		expression_depth = 1;
		return node;
	}
	else if(is_identifier(token))
	{
		VariableReference* var = new VariableReference;
		RefPtr<Expression> node(var);
		var->name = parse_token();
		// Handed back so that parse_expression can turn a following "(" into a call of this name.
		bare_name = var;
		expression_depth = 1;
		return node;
	}

	// With after_operand false, "++" and "--" resolve to their prefix rows. A token with no prefix
	// row, such as "*", fails here.
	const Operator* oper = find_operator(token, false);
	if(!oper || oper->type!=PREFIX)
		throw std::runtime_error(format_syntax_error("an expression"));

	UnaryExpression* unary = new UnaryExpression;
	RefPtr<Expression> node(unary);
	unary->oper = parse_token();
	// The operand is parsed at the prefix level 3, so the calls, subscripts, member accesses and
	// postfix operators at level 2 bind to it, but binary operators do not: "-a[i]*b" becomes
	// (-(a[i]))*b.
	unary->expression = parse_expression(oper->precedence);
	++expression_depth;
	return node;
}

// For a left-to-right row, the right side is parsed at the row's own precedence. For a
// right-to-left row, it is parsed at that precedence plus one, so "a = b = c" parses b at 17, sees
// "=" at 16 < 17, and groups as a = (b = c).
RefPtr<Expression> ProgramParser::parse_binary(const RefPtr<Expression>& left, const Operator& oper, unsigned left_depth)
{
	// Every row at this level becomes an Assignment, compound forms such as "+=" included.
	BinaryExpression* binary = (oper.precedence==assignment_precedence ? new Assignment : new BinaryExpression);
	RefPtr<Expression> node(binary);
	binary->left = left;
	binary->oper = parse_token();
	if(binary->oper=="[")
	{
		// A subscript reads a full expression up to the "]" and records that closing token in
		// after.
		binary->right = parse_expression();
		expect("]");
		binary->after.push_back(']');
	}
	else
		binary->right = parse_expression(oper.precedence+(oper.assoc==RIGHT_TO_LEFT));

	// Example: for "a + b*c", the right side b*c has height 2 and a has 1, so the sum has height
	// 3.
	expression_depth = std::max(left_depth, expression_depth)+1;
	return node;
}

RefPtr<Expression> ProgramParser::parse_function_call(const VariableReference& var)
{
	FunctionCall* call = new FunctionCall;
	RefPtr<Expression> node(call);
	call->name = var.name;
	// The flag records whether is_type knows the called name, as when a type name is called like a
	// function.
	call->constructor = is_type(var.name);

	expect("(");
	unsigned depth = 0;
	// Arguments are separated by ","; with no arguments, depth stays 0 and the call's height is 1.
	while(peek_token()!=")")
	{
		if(!call->arguments.empty())
			expect(",");
		call->arguments.push_back(parse_expression());
		depth = std::max(depth, expression_depth);
	}
	expect(")");

	expression_depth = depth+1;
	return node;
}

const ProgramParser::Operator* ProgramParser::find_operator(const std::string& token, bool after_operand)
{
	// The longest operator tokens have three characters (such as "<<="), so longer tokens cannot
	// match.
	if(token.empty() || token.size()>3)
		return nullptr;
	const OperatorType excluded = (after_operand ? PREFIX : POSTFIX);
	// The cheap first-character test runs before the full string comparison.
	for(const Operator* oper = operators; oper->type; ++oper)
		if(oper->token[0]==token[0] && oper->type!=excluded && token==oper->token)
			return oper;
	return nullptr;
}

} // namespace GL
} // namespace Vyn
