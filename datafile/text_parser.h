// The hand-written text syntax: a tokenizer and the statement grammar over it.
#pragma once

#include <string>

#include "datafile/parser_mode.h"
#include "datafile/statement.h"

namespace Vyn::DataFile {

/* statement = keyword argument* ( "{" statement* "}" )? ";"
Errors: parse_error for bytes that make no token or input ending inside a
comment, syntax_error for tokens out of place and for input that ends inside
a token or a statement ("at end of input"), nesting_error for blocks nested
deeper than max_nesting, std::invalid_argument "c_unescape" for a bad escape,
lexical_error for numbers that do not convert. */
class TextParser: public ParserMode
{
public:
	static constexpr unsigned max_nesting = 1000;

	TextParser(Input& input, const std::string& source_name);

	Statement parse() override;
	// One statement; first, when given, is its already read first token.
	Statement parse_statement(const Token* first);
	// The next token; SPECIAL with an empty text at the end of the input.
	Token parse_token();

	static bool is_delimiter(int c);
	static bool is_octal_digit(int c) { return c>='0' && c<='7'; }

private:
	Statement parse_statement(const Token* first, unsigned depth);
	// The first byte of the next token, or -1 when only white space and comments remain.
	int skip_space_and_comments();
	Token read_token(int first);
};

} // namespace Vyn::DataFile
