// Grammar of global declarations and statements.
#include "gl/glsl/program_parser.h"

#include <stdexcept>

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

namespace {

// "inout" is not among these; only function parameters accept it, in parse_function_declaration.
bool is_interface_qualifier(const std::string& token)
{
	return token=="uniform" || token=="in" || token=="out";
}

bool is_sampling_qualifier(const std::string& token)
{
	return token=="centroid" || token=="sample";
}

bool is_interpolation_qualifier(const std::string& token)
{
	return token=="smooth" || token=="flat" || token=="noperspective";
}

bool is_precision_qualifier(const std::string& token)
{
	return token=="highp" || token=="mediump" || token=="lowp";
}

// Every token that parse_variable_declaration takes ahead of the type.
bool is_qualifier(const std::string& token)
{
	return token=="const" || is_interface_qualifier(token) || is_sampling_qualifier(token)
		|| is_interpolation_qualifier(token) || is_precision_qualifier(token);
}

} // namespace

// Chooses the rule from the first one to three tokens without consuming them. An empty first token
// yields an empty link rather than an exception.
RefPtr<Node> ProgramParser::parse_global_declaration()
{
	// The flag is raised only for this first peek, at the start of a global declaration.
	allow_stage_change = true;
	const std::string token = peek_token();
	allow_stage_change = false;

	if(token=="import")
		return parse_import();
	else if(token=="precision")
		return parse_precision();
	else if(token=="layout")
	{
		RefPtr<Layout> layout = parse_layout();
		const std::string interface = peek_token();
		// Matches the form "layout(...) in;", which has no variable; peek_token(1) looks one token
		// past the qualifier.
		if(is_interface_qualifier(interface) && peek_token(1)==";")
		{
			InterfaceLayout* iface_layout = new InterfaceLayout;
			RefPtr<Node> node(iface_layout);
			// Only the qualifier list is copied into the embedded Layout; the parsed Layout node
			// itself is not kept.
			iface_layout->layout.qualifiers = layout->qualifiers;
			iface_layout->interface = parse_token();
			expect(";");
			return node;
		}
		return parse_variable_declaration(layout);
	}
	else if(token=="struct")
		return parse_struct_declaration();
	else if(is_interface_qualifier(token))
	{
		// "uniform vec4 c;" and "uniform highp ..." are variables, while "uniform Name {" opens an
		// interface block.
		const std::string next = peek_token(1);
		if(is_type(next) || is_qualifier(next))
			return parse_variable_declaration();
		return parse_interface_block();
	}
	else if(is_qualifier(token))
		return parse_variable_declaration();
	else if(is_type(token))
	{
		// Index 2 is the token after "type name", so "vec4 f(" starts a function and "vec4 f;" a
		// variable.
		if(peek_token(2)=="(")
			return parse_function_declaration();
		return parse_variable_declaration();
	}
	else if(!token.empty())
		throw std::runtime_error(format_syntax_error("a global declaration"));

	return RefPtr<Node>();
}

RefPtr<Node> ProgramParser::parse_statement()
{
	const std::string token = peek_token();
	if(token=="if")
		return parse_conditional();
	else if(token=="for")
		return parse_for();
	else if(token=="while")
		return parse_while();
	else if(token=="passthrough")
		return parse_passthrough();
	else if(token=="return")
		return parse_return();
	else if(token=="break" || token=="continue" || token=="discard")
		return make_jump();
	else if(is_qualifier(token) || is_type(token))
		return parse_variable_declaration();
	else if(!token.empty())
	{
		// Any other non-empty token starts an expression statement, which must end with ";".
		ExpressionStatement* expr = new ExpressionStatement;
		RefPtr<Node> node(expr);
		expr->expression = parse_expression();
		expect(";");
		return node;
	}

	// Only an empty token reaches this point.
	throw std::runtime_error(format_syntax_error("a statement"));
}

// Reads either a braced list of statements or, when braces are optional and absent, exactly one
// statement.
void ProgramParser::parse_block(Block& block, bool require_braces)
{
	const NestingGuard level(*this);

	if(require_braces || peek_token()=="{")
	{
		expect("{");
		while(peek_token()!="}")
			block.body.push_back(parse_statement());
		// Example: an optional-brace "{ x = 1; }" leaves use_braces false because the body holds
		// one statement; "{}" sets it true because 0 != 1.
		block.use_braces = (require_braces || block.body.size()!=1);
		expect("}");
	}
	else
	{
		block.body.push_back(parse_statement());
		block.use_braces = (block.body.size()!=1);
	}
}

RefPtr<Node> ProgramParser::parse_import()
{
	// cur_stage is dereferenced without a check, so a stage must be current when imports are
	// parsed.
	if(cur_stage->type!=SHARED)
		throw std::runtime_error(format_error("Imports are only allowed in the shared section"));

	expect("import");
	Import* import = new Import;
	RefPtr<Node> node(import);
	import->module = parse_token();
	expect(";");
	return node;
}

RefPtr<Node> ProgramParser::parse_precision()
{
	expect("precision");
	Precision* precision = new Precision;
	RefPtr<Node> node(precision);

	precision->precision = parse_token();
	if(!is_precision_qualifier(precision->precision))
		throw std::runtime_error(format_syntax_error("a precision qualifier"));

	precision->type = parse_token();
	if(!is_builtin_type(precision->type))
		throw std::runtime_error(format_syntax_error("a builtin type"));

	expect(";");
	return node;
}

RefPtr<Layout> ProgramParser::parse_layout()
{
	expect("layout");
	expect("(");
	RefPtr<Layout> layout = new Layout;
	while(true)
	{
		const std::string& name = parse_token();
		// Fails on "layout()" and on a trailing comma as in "layout(a,)".
		if(name==")")
			throw std::runtime_error(format_syntax_error("a layout qualifier name"));

		Layout::Qualifier& qualifier = layout->qualifiers.emplace_back();
		qualifier.identifier = name;
		// A value is a single token after "=", as in "location=0".
		if(check("="))
			qualifier.value = parse_token();

		if(peek_token()==")")
			break;
		expect(",");
	}
	expect(")");
	return layout;
}

RefPtr<Node> ProgramParser::parse_struct_declaration()
{
	expect("struct");
	StructDeclaration* strct = new StructDeclaration;
	RefPtr<Node> node(strct);

	strct->name = expect_identifier();
	// Members are parsed as statements, so each must be a full declaration ending in ";".
	parse_block(strct->members, true);
	expect(";");

	// The name is added only after the whole declaration has parsed, so a declaration that throws
	// adds nothing.
	declared_types.insert(strct->name);
	return node;
}

RefPtr<Node> ProgramParser::parse_interface_block()
{
	InterfaceBlock* iface = new InterfaceBlock;
	RefPtr<Node> node(iface);

	iface->interface = parse_token();
	if(!is_interface_qualifier(iface->interface))
		throw std::runtime_error(format_syntax_error("an interface qualifier"));

	iface->name = expect_identifier();
	parse_block(iface->members, true);
	// The instance name is optional. With one, only an unsized "[]" is accepted after it.
	if(!check(";"))
	{
		iface->instance_name = expect_identifier();
		if(check("["))
		{
			iface->array = true;
			expect("]");
		}
		expect(";");
	}

	return node;
}

RefPtr<Node> ProgramParser::parse_variable_declaration(const RefPtr<Layout>& layout)
{
	VariableDeclaration* var = new VariableDeclaration;
	RefPtr<Node> node(var);
	var->layout = layout;

	// Qualifiers may come in any order. A later one of the same kind overwrites the earlier, and
	// any qualifier of none of the four kinds is "const".
	while(is_qualifier(peek_token()))
	{
		const std::string& token = parse_token();
		if(is_interface_qualifier(token))
			var->interface = token;
		else if(is_sampling_qualifier(token))
			var->sampling = token;
		else if(is_interpolation_qualifier(token))
			var->interpolation = token;
		else if(is_precision_qualifier(token))
			var->precision = token;
		else
			var->constant = true;
	}

	var->type = expect_type();
	var->name = expect_identifier();

	// "[]" leaves array_size empty, while "[n]" stores n as an expression.
	if(check("["))
	{
		var->array = true;
		if(!check("]"))
		{
			var->array_size = parse_expression();
			expect("]");
		}
	}

	// An initializer is read only after the array part, as in "float a[2] = ...".
	if(check("="))
		var->init_expression = parse_expression();

	expect(";");
	return node;
}

RefPtr<Node> ProgramParser::parse_function_declaration()
{
	FunctionDeclaration* func = new FunctionDeclaration;
	RefPtr<Node> node(func);

	func->return_type = expect_type();
	func->name = expect_identifier();
	expect("(");
	while(peek_token()!=")")
	{
		if(!func->parameters.empty())
			expect(",");

		VariableDeclaration* param = new VariableDeclaration;
		// The parameter is owned by the list before its fields are parsed, so it is freed along
		// with func if parsing throws.
		func->parameters.push_back(RefPtr<VariableDeclaration>(param));
		const std::string& token = peek_token();
		// Parameters take only this optional direction word, then a type and a name.
		if(token=="in" || token=="out" || token=="inout")
			param->interface = parse_token();
		param->type = expect_type();
		param->name = expect_identifier();
	}
	expect(")");

	const std::string& token = peek_token();
	if(token=="{")
	{
		// A body makes the node its own definition. A prototype ending in ";" leaves definition
		// null.
		func->definition = func;
		parse_block(func->body, true);
	}
	else if(token==";")
		parse_token();
	else
		throw std::runtime_error(format_syntax_error("'{' or ';'"));

	return node;
}

RefPtr<Node> ProgramParser::parse_conditional()
{
	expect("if");
	expect("(");
	Conditional* cond = new Conditional;
	RefPtr<Node> node(cond);

	cond->condition = parse_expression();
	expect(")");
	parse_block(cond->body, false);
	// "else if" needs no special case: the optional-brace block reads the "if" as its single
	// statement.
	if(check("else"))
		parse_block(cond->else_body, false);

	return node;
}

RefPtr<Node> ProgramParser::parse_for()
{
	expect("for");
	expect("(");
	Iteration* loop = new Iteration;
	RefPtr<Node> node(loop);

	// A declaration read through parse_statement consumes its own ";", so only the expression
	// branch expects one.
	if(is_type(peek_token()))
		loop->init_statement = parse_statement();
	else
	{
		if(peek_token()!=";")
		{
			ExpressionStatement* expr = new ExpressionStatement;
			loop->init_statement = expr;
			expr->expression = parse_expression();
		}
		expect(";");
	}

	// Each of the three parts may be empty, as in "for(;;)", and leaves its link empty.
	if(peek_token()!=";")
		loop->condition = parse_expression();
	expect(";");

	if(peek_token()!=")")
		loop->loop_expression = parse_expression();
	expect(")");

	parse_block(loop->body, false);
	return node;
}

RefPtr<Node> ProgramParser::parse_while()
{
	expect("while");
	expect("(");
	Iteration* loop = new Iteration;
	RefPtr<Node> node(loop);

	loop->condition = parse_expression();
	expect(")");
	parse_block(loop->body, false);
	return node;
}

RefPtr<Node> ProgramParser::parse_passthrough()
{
	expect("passthrough");
	Passthrough* pass = new Passthrough;
	RefPtr<Node> node(pass);

	// Only in a geometry stage does passthrough take a "[subscript]" before its ";".
	if(cur_stage->type==GEOMETRY)
	{
		expect("[");
		pass->subscript = parse_expression();
		expect("]");
	}
	expect(";");
	return node;
}

RefPtr<Node> ProgramParser::parse_return()
{
	expect("return");
	Return* ret = new Return;
	RefPtr<Node> node(ret);

	if(peek_token()!=";")
		ret->expression = parse_expression();
	expect(";");
	return node;
}

RefPtr<Node> ProgramParser::make_jump()
{
	Jump* jump = new Jump;
	RefPtr<Node> node(jump);
	// The keyword is whichever of break, continue or discard parse_statement peeked.
	jump->keyword = parse_token();
	expect(";");
	return node;
}

} // namespace GL
} // namespace Vyn
