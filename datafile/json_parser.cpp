// The JSON tokenizer, string unescaping and the document-to-statement mapping.
#include "datafile/json_parser.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "datafile/exceptions.h"
#include "datafile/input.h"
#include "strings/codec/utf8.h"

namespace Vyn::DataFile {

namespace {

// States of the number and word scanner; SIGN, EXPONENT_START and EXPONENT_SIGN can never end a
// token.
enum TokenState
{
	START,
	SIGN,
	INTEGER,
	FRACTION,
	EXPONENT_START,
	EXPONENT_SIGN,
	EXPONENT,
	WORD
};

bool is_space(int c)
{
	// Bytes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return, the same set
	// as in the delimiters table.
	return c==' ' || (c>='\t' && c<='\r');
}

bool is_digit(int c)
{
	return c>='0' && c<='9';
}

bool is_letter(int c)
{
	return (c>='A' && c<='Z') || (c>='a' && c<='z');
}

bool is_special(int c)
{
	return c=='{' || c=='}' || c=='[' || c==']' || c==',' || c==':';
}

// White space and the specials by byte, for the look at the byte after a token.
constexpr std::array<bool, 256> delimiters = [] {
	std::array<bool, 256> table{};
	// White space and the six specials; every other byte is false.
	for(unsigned char c: std::string_view(" \t\n\v\f\r{}[],:"))
		table[c] = true;
	return table;
}();

// c is a byte or -1 for the end of the input.
bool is_delimiter_byte(int c)
{
	// The test on c keeps -1 from indexing the table; the end of input is not a delimiter.
	return c>=0 && delimiters[c];
}

bool is_special(const Token& token, char c)
{
	// The end-of-input token is SPECIAL with empty text, so it never matches.
	return token.type==Token::SPECIAL && token.str.size()==1 && token.str[0]==c;
}

int hex_digit_value(StringCodec::CodePoint cp)
{
	if(cp>='0' && cp<='9')
		return cp-'0';
	if(cp>='a' && cp<='f')
		return cp-'a'+10;
	if(cp>='A' && cp<='F')
		return cp-'A'+10;
	throw std::invalid_argument("JsonParser::unescape");
}

bool is_plain_ascii(const std::string& text)
{
	// Text with no backslash and no byte of 0x80 or above is returned unchanged, without the
	// codec.
	for(char c: text)
		if(c=='\\' || static_cast<unsigned char>(c)>=0x80)
			return false;
	return true;
}

// The code point that the escape letter after a backslash stands for; \u is handled by the caller.
StringCodec::CodePoint escaped_code_point(StringCodec::CodePoint letter)
{
	switch(letter)
	{
	case '"':
	case '/':
	case '\\': return letter;
	// Control codes: 8 backspace, 12 form feed, 10 line feed, 13 carriage return, 9 tab.
	case 'b': return 8;
	case 'f': return 12;
	case 'n': return 10;
	case 'r': return 13;
	case 't': return 9;
	// Any other escape letter is an error.
	default: throw std::invalid_argument("JsonParser::unescape");
	}
}

Token finished_token(TokenState state, std::string& text)
{
	switch(state)
	{
	case INTEGER: return Token(Token::INTEGER, std::move(text));
	case FRACTION:
	case EXPONENT: return Token(Token::FLOAT, std::move(text));
	case WORD: return Token(Token::IDENTIFIER, std::move(text));
	// Only reached for the states marked in parse_plain_token as unable to end a token.
	default: throw std::logic_error("bad parser state");
	}
}

} // namespace

JsonParser::JsonParser(Input& input, const std::string& source_name):
	ParserMode(input, source_name)
{ }

bool JsonParser::is_delimiter(int c)
{
	return is_delimiter_byte(c);
}

Token JsonParser::parse_token()
{
	int c = in.peek();
	// White space before a token is consumed and not kept.
	while(is_space(c))
	{
		in.get();
		c = in.peek();
	}
	// The end of input yields a SPECIAL token with empty text, which error messages report as "at
	// end of input".
	if(c<0)
		return Token(Token::SPECIAL, std::string());
	if(is_special(c))
	{
		in.get();
		return Token(Token::SPECIAL, std::string(1, static_cast<char>(c)));
	}
	if(c=='"')
	{
		in.get();
		return parse_string_token();
	}
	return parse_plain_token();
}

// The bytes are kept as read, without the quotes, and go through unescape only when it has work to do.
Token JsonParser::parse_string_token()
{
	std::string text;
	// Every byte read is kept, so an end of input inside the string reports the opening quote and
	// all text read so far.
	const auto take = [&] {
		const int c = in.get();
		if(c<0)
			throw parse_error('"'+text);
		text += static_cast<char>(c);
		return c;
	};

	bool plain = true;
	// A backslash also takes the next byte, so \" does not end the string; the closing quote does
	// enter text and is removed below.
	for(int c = take(); c!='"'; c = take())
	{
		if(c=='\\')
		{
			plain = false;
			take();
		}
		else if(c>=0x80)
			plain = false;
	}

	// The end of input does not count as a delimiter, so a string must be followed by white space
	// or a special.
	if(!is_delimiter_byte(in.peek()))
	{
		// The error quotes the string and the byte after it.
		std::string read = '"'+text;
		const int c = in.get();
		if(c>=0)
			read += static_cast<char>(c);
		throw parse_error(read);
	}
	// Drops the closing quote taken by the loop.
	text.pop_back();
	return Token(Token::STRING, plain ? std::move(text) : unescape(text));
}

Token JsonParser::parse_plain_token()
{
	TokenState state = START;
	std::string text;
	for(;;)
	{
		// The end of the input is one more byte that no state accepts.
		const int c = in.get();
		if(c<0)
			throw parse_error(text);
		text += static_cast<char>(c);

		// Cleared for states that cannot end a token, so a delimiter right after "-" or "1e" does
		// not finish it.
		bool may_end = true;
		switch(state)
		{
		case START:
			// A leading '.' goes straight to FRACTION, so ".5" scans as a float.
			if(c=='+' || c=='-')
			{
				state = SIGN;
				may_end = false;
			}
			else if(c=='.')
				state = FRACTION;
			else if(is_digit(c))
				state = INTEGER;
			else if(is_letter(c))
				state = WORD;
			else
				throw parse_error(text);
			break;
		case SIGN:
			if(is_digit(c))
				state = INTEGER;
			else if(c=='.')
				state = FRACTION;
			else
				throw parse_error(text);
			break;
		case INTEGER:
			if(c=='.')
				state = FRACTION;
			else if(c=='e' || c=='E')
			{
				state = EXPONENT_START;
				may_end = false;
			}
			else if(!is_digit(c))
				throw parse_error(text);
			break;
		case FRACTION:
			if(c=='e' || c=='E')
			{
				state = EXPONENT_START;
				may_end = false;
			}
			else if(!is_digit(c))
				throw parse_error(text);
			break;
		case EXPONENT_START:
			if(c=='+' || c=='-')
			{
				state = EXPONENT_SIGN;
				may_end = false;
			}
			else if(is_digit(c))
				state = EXPONENT;
			else
				throw parse_error(text);
			break;
		case EXPONENT_SIGN:
		case EXPONENT:
			if(!is_digit(c))
				throw parse_error(text);
			state = EXPONENT;
			break;
		// Words are letters only, so true, false and null come out as IDENTIFIER tokens.
		case WORD:
			if(!is_letter(c))
				throw parse_error(text);
			break;
		}

		// Example "-1.5e3,": '-' SIGN, '1' INTEGER, '.' and '5' FRACTION, 'e' EXPONENT_START, '3'
		// EXPONENT; then ',' is a delimiter and a FLOAT "-1.5e3" is returned with the comma left
		// unread.
		if(may_end && is_delimiter_byte(in.peek()))
			return finished_token(state, text);
	}
}

std::string JsonParser::unescape(const std::string& text)
{
	// Texts with nothing to decode skip the decoder.
	if(is_plain_ascii(text))
		return text;

	using StringCodec::CodePoint;
	// Both sides throw on malformed UTF-8 or a code point they cannot encode.
	StringCodec::Utf8::Decoder decoder(StringCodec::ERRORS_THROW);
	StringCodec::Utf8::Encoder encoder(StringCodec::ERRORS_THROW);
	std::string result;
	result.reserve(text.size());

	const auto next_code_point = [&](std::string::const_iterator& i) {
		if(i==text.end())
			throw std::invalid_argument("JsonParser::unescape");
		return decoder.decode_char(text, i);
	};

	for(auto i = text.cbegin(); i!=text.cend(); )
	{
		CodePoint cp = decoder.decode_char(text, i);
		if(cp=='\\')
		{
			const CodePoint letter = next_code_point(i);
			if(letter=='u')
			{
				cp = 0;
				// Four hex digits in order, e.g. 00e9: ((0*16+0)*16+14)*16+9 = 233, which encodes
				// as two UTF-8 bytes.
				for(int digit = 0; digit<4; ++digit)
					cp = cp*16+hex_digit_value(next_code_point(i));
			}
			else
				cp = escaped_code_point(letter);
		}
		encoder.encode_char(cp, result);
	}
	return result;
}

Statement JsonParser::parse()
{
	// Once finished, every further call returns an empty Statement.
	if(document_state==FINISHED)
		return Statement();

	// Remembers whether this call began before the document, which decides whether a ',' must come
	// before the statement.
	const int entry_state = document_state;
	Token token = parse_token();
	// The first call must see the opening bracket, which sets whether statements are array
	// elements or object members.
	if(document_state==BEFORE_DOCUMENT)
	{
		if(is_special(token, '['))
			document_state = IN_ARRAY;
		else if(is_special(token, '{'))
			document_state = IN_OBJECT;
		else
		{
			document_state = FINISHED;
			// The state is set to FINISHED before throwing, so later calls return empty
			// statements.
			throw syntax_error(token.str);
		}
		token = parse_token();
	}

	// The closing bracket ends the document; for "[]" the first call already returns an empty
	// Statement.
	if((document_state==IN_ARRAY && is_special(token, ']')) || (document_state==IN_OBJECT && is_special(token, '}')))
	{
		document_state = FINISHED;
		// Consuming the rest lets the input report its end.
		skip_rest();
		return Statement();
	}

	// Each statement after the first must come after a ','; for [1,2] the first call gives 1, the
	// second reads ',' then 2, and the third reads ']'.
	if(entry_state!=BEFORE_DOCUMENT)
	{
		if(!is_special(token, ','))
			throw syntax_error(token.str);
		token = parse_token();
	}

	Statement statement;
	// Top-level elements get the keyword "[]" from the empty outer name; top-level members take
	// their key as keyword.
	parse_statement(statement, std::move(token), document_state==IN_ARRAY ? ELEMENT : MEMBER, std::string(), 0);
	return statement;
}

// Whatever follows the document is ignored; taking it lets the input report its end.
void JsonParser::skip_rest()
{
	while(in.get()>=0) { }
}

Statement JsonParser::parse_statement(const Token& first, int context, const std::string& outer)
{
	Statement statement;
	parse_statement(statement, Token(first), context, outer, 0);
	return statement;
}

// Sub-statements are built where they are kept, in their holder's list.
void JsonParser::parse_statement(Statement& statement, Token token, int context, const std::string& outer, unsigned depth)
{
	enum Expect
	{
		KEY,
		COLON,
		VALUE,
		FIRST_ELEMENT,
		ELEMENT_VALUE,
		AFTER_ELEMENT,
		FIRST_MEMBER,
		MEMBER_KEY,
		AFTER_MEMBER
	};

	// depth is 0 for a top-level statement and grows by one for each nested element or member.
	if(depth>max_nesting)
		throw nesting_error("values nested too deeply");

	Expect expect = KEY;
	if(context==ELEMENT)
	{
		// Elements are named after their holder: elements of "points" become "points[]", and
		// elements nested inside those become "points[][]".
		statement.keyword.reserve(outer.size()+2);
		statement.keyword.append(outer).append("[]");
		// An element has no key, so the token already read is its value.
		expect = VALUE;
	}

	for(bool first_round = true; ; first_round = false)
	{
		// An input ending inside a statement gives what was built so far.
		if(in.peek()<0)
			return;
		// The first round uses the token the caller has already read.
		if(!first_round)
			token = parse_token();
		// Source and line are set once, when the statement sees its first token.
		if(!statement.valid)
		{
			statement.valid = true;
			statement.source = src;
			statement.line = in.get_line_number();
		}

		switch(expect)
		{
		case KEY:
			if(token.type!=Token::STRING)
				throw syntax_error(token.str);
			// The member's key becomes the statement's keyword.
			statement.keyword = std::move(token.str);
			expect = COLON;
			break;
		case COLON:
			if(!is_special(token, ':'))
				throw syntax_error(token.str);
			expect = VALUE;
			break;
		case VALUE:
			// A scalar becomes an argument and completes the statement; an array or object goes on
			// to fill sub.
			if(is_special(token, '['))
				expect = FIRST_ELEMENT;
			else if(is_special(token, '{'))
				expect = FIRST_MEMBER;
			else if(token.type==Token::SPECIAL)
				throw syntax_error(token.str);
			else
			{
				// The statement ends right after its scalar, so the caller reads what follows.
				statement.append_from_token(token);
				return;
			}
			break;
		case FIRST_ELEMENT:
		case ELEMENT_VALUE:
			// An empty array or object leaves sub empty.
			if(expect==FIRST_ELEMENT && is_special(token, ']'))
				return;
			// The sub-statement is built in place in the holder's list and inherits the holder's
			// keyword as the prefix for its "[]" name.
			parse_statement(statement.sub.emplace_back(), std::move(token), ELEMENT, statement.keyword, depth+1);
			expect = AFTER_ELEMENT;
			break;
		case AFTER_ELEMENT:
			if(is_special(token, ']'))
				return;
			if(!is_special(token, ','))
				throw syntax_error(token.str);
			expect = ELEMENT_VALUE;
			break;
		case FIRST_MEMBER:
		case MEMBER_KEY:
			if(expect==FIRST_MEMBER && is_special(token, '}'))
				return;
			// Member sub-statements start with an empty outer name, so their keyword is their own
			// key alone, e.g. {"a":{"b":1}} gives "a" holding a sub-statement "b" with argument 1.
			parse_statement(statement.sub.emplace_back(), std::move(token), MEMBER, std::string(), depth+1);
			expect = AFTER_MEMBER;
			break;
		case AFTER_MEMBER:
			if(is_special(token, '}'))
				return;
			if(!is_special(token, ','))
				throw syntax_error(token.str);
			expect = MEMBER_KEY;
			break;
		}
	}
}

} // namespace Vyn::DataFile
