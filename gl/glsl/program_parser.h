// Parser of the shading-language dialect: text to a module of syntax trees.
#pragma once

#include <deque>
#include <memory>
#include <set>
#include <string>

#include "core/non_copyable.h"
#include "gl/glsl/module.h"
#include "io/base.h"

namespace Vyn {
namespace GL {

/* Reads one module: a shared section, then stage sections opened by
"#pragma VYN stage(vertex)" (or geometry, fragment) or by an old-style line
of six slashes and the stage name.  Every error is a std::runtime_error whose
text starts with "NAME:LINE: "; constructs nested more than 256 levels deep
(parentheses, operands, operator chains, blocks) are refused, so that trees
can be walked, copied and destroyed recursively. */
class ProgramParser: private NonCopyable
{
public:
	enum OperatorType
	{
		BINARY = 1,
		PREFIX,
		POSTFIX
	};

	enum Associativity
	{
		LEFT_TO_RIGHT,
		RIGHT_TO_LEFT
	};

	struct Operator
	{
		char token[4];
		unsigned precedence;  // smaller binds tighter
		OperatorType type;
		Associativity assoc;
	};

	// Ended by a row with an empty token and type 0.
	static const Operator operators[];

	static constexpr unsigned MAX_NESTING = 256;

private:
	std::string source;
	std::string source_name;
	unsigned current_line = 0;
	std::string::const_iterator iter;
	std::string::const_iterator source_end;  // the end of the directive's line while one is read
	bool allow_preprocess = false;
	bool allow_stage_change = false;
	std::string last_token;
	std::deque<std::string> next_tokens;
	std::unique_ptr<ProgramSyntax::Module> module;
	ProgramSyntax::Stage* cur_stage = nullptr;
	std::set<std::string> declared_types;
	unsigned nesting = 0;           // constructs being parsed, one inside the other
	unsigned expression_depth = 0;  // tree depth of what the last expression parse built

public:
	ProgramParser();
	~ProgramParser();

	/* The module stays the parser's: it is valid until the next parse or the
	parser's destruction.  A second parse starts from a clean state.  The stream
	form reads to the end of the stream and lets its errors through. */
	ProgramSyntax::Module* parse(const std::string& text, const std::string& name);
	ProgramSyntax::Module* parse(IO::Base& io, const std::string& name);

private:
	ProgramSyntax::Module* parse_source();
	void rewrite_stage_lines();

	// Tokens
	std::string format_error(const std::string& message) const;
	std::string format_syntax_error(const std::string& expected) const;
	const std::string& peek_token(unsigned index = 0);
	const std::string& parse_token();
	void expect(const std::string& token);
	bool check(const std::string& token);
	std::string expect_type();
	std::string expect_identifier();
	std::string read_token();
	void skip_comment_and_whitespace();
	std::string read_identifier();
	std::string read_number();
	std::string read_operator();
	static bool is_identifier(const std::string& token);
	static bool is_builtin_type(const std::string& token);
	bool is_type(const std::string& token) const;

	// Preprocessor
	void preprocess();
	void preprocess_pragma();
	void preprocess_vyn_pragma();
	void preprocess_stage();

	// Declarations and statements
	RefPtr<ProgramSyntax::Node> parse_global_declaration();
	RefPtr<ProgramSyntax::Node> parse_statement();
	void parse_block(ProgramSyntax::Block& block, bool require_braces);
	RefPtr<ProgramSyntax::Node> parse_import();
	RefPtr<ProgramSyntax::Node> parse_precision();
	RefPtr<ProgramSyntax::Layout> parse_layout();
	RefPtr<ProgramSyntax::Node> parse_struct_declaration();
	RefPtr<ProgramSyntax::Node> parse_interface_block();
	// Takes the layout written in front of the declaration, if any.
	RefPtr<ProgramSyntax::Node> parse_variable_declaration(const RefPtr<ProgramSyntax::Layout>& layout = RefPtr<ProgramSyntax::Layout>());
	RefPtr<ProgramSyntax::Node> parse_function_declaration();
	RefPtr<ProgramSyntax::Node> parse_conditional();
	RefPtr<ProgramSyntax::Node> parse_for();
	RefPtr<ProgramSyntax::Node> parse_while();
	RefPtr<ProgramSyntax::Node> parse_passthrough();
	RefPtr<ProgramSyntax::Node> parse_return();
	RefPtr<ProgramSyntax::Node> make_jump();

	// Expressions; each leaves the tree depth of what it built in expression_depth.
	RefPtr<ProgramSyntax::Expression> parse_expression(unsigned precedence = 0);
	RefPtr<ProgramSyntax::Expression> parse_operand(ProgramSyntax::VariableReference*& bare_name);
	RefPtr<ProgramSyntax::Expression> parse_binary(const RefPtr<ProgramSyntax::Expression>& left, const Operator& oper, unsigned left_depth);
	RefPtr<ProgramSyntax::Expression> parse_function_call(const ProgramSyntax::VariableReference& var);
	static const Operator* find_operator(const std::string& token, bool after_operand);

	// Counts one level of nesting for its lifetime; the constructor throws past the limit.
	class NestingGuard: private NonCopyable
	{
	private:
		ProgramParser& parser;

	public:
		explicit NestingGuard(ProgramParser& p);
		~NestingGuard() { --parser.nesting; }
	};

	// Throws when a tree this deep would sit too deep below the constructs being parsed.
	void check_nesting(unsigned depth) const;
};

} // namespace GL
} // namespace Vyn
