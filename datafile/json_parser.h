// The JSON syntax: object members and array elements become statements.
#pragma once

#include <string>

#include "datafile/parser_mode.h"
#include "datafile/statement.h"

namespace Vyn::DataFile {

/* Each member of the top-level object and each element of the top-level
array is one statement; nested objects and arrays become sub-statements, and
an array element's keyword is its holder's keyword followed by "[]".  Errors:
parse_error for bytes that make no token and for input ending inside a token,
syntax_error for tokens out of place, nesting_error for values nested deeper
than max_nesting, and the errors of unescape for strings. */
class JsonParser: public ParserMode
{
public:
	static constexpr unsigned max_nesting = 1000;

	enum Context
	{
		ELEMENT = 1,
		MEMBER = 2
	};

private:
	enum DocumentState
	{
		BEFORE_DOCUMENT,
		IN_ARRAY,
		IN_OBJECT,
		FINISHED
	};

	int document_state = BEFORE_DOCUMENT;

public:
	JsonParser(Input& input, const std::string& source_name);

	// The next top-level member or element; an invalid statement once the document is finished.
	// The bytes after the document are taken from the input unread, so that the input reports its end.
	Statement parse() override;
	// The next token; SPECIAL with an empty text at the end of the input.
	Token parse_token();
	// The statement that begins with the token; outer is the enclosing statement's keyword.
	Statement parse_statement(const Token& first, int context, const std::string& outer);

	/* The text with its escapes resolved, as UTF-8.  Throws std::invalid_argument
	"JsonParser::unescape" for a bad escape, StringCodec::invalid_sequence for
	bytes that are not UTF-8 and StringCodec::invalid_character for code points
	that UTF-8 cannot carry (surrogate halves among them). */
	static std::string unescape(const std::string& text);
	// White space or one of { } [ ] , :
	static bool is_delimiter(int c);

private:
	// The rest of a string token after its opening quote.
	Token parse_string_token();
	// A number or a word.
	Token parse_plain_token();
	void parse_statement(Statement& statement, Token token, int context, const std::string& outer, unsigned depth);
	void skip_rest();
};

} // namespace Vyn::DataFile
