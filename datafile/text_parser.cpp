// Tokenizer and grammar of the text syntax.
#include "datafile/text_parser.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "datafile/exceptions.h"
#include "datafile/input.h"
#include "strings/utils.h"

namespace Vyn::DataFile {

namespace {

bool is_space(int c)
{
	// Tab, line feed, vertical tab, form feed, carriage return and space; -1 for the end of input
	// is none of them.
	return (c>=0x09 && c<=0x0D) || c==' ';
}

bool is_letter(int c)
{
	return (c>='A' && c<='Z') || (c>='a' && c<='z');
}

bool is_digit(int c)
{
	return c>='0' && c<='9';
}

bool is_hex_digit(int c)
{
	return is_digit(c) || (c>='A' && c<='F') || (c>='a' && c<='f');
}

enum class Comment
{
	NONE,
	LINE,
	BLOCK,
	AFTER_BLOCK  // the next byte is the '/' that closes a block comment
};

enum class TokenState
{
	START,
	AFTER_SIGN,
	EXPONENT_LETTER,
	EXPONENT_SIGN,
	IN_STRING,
	AFTER_BACKSLASH,
	LEADING_ZERO,
	DECIMAL,
	HEXADECIMAL,
	OCTAL,
	FRACTION,
	EXPONENT_DIGITS,
	AFTER_STRING,
	IDENTIFIER
};

/* Collects a token's bytes in a block of its own, whose address never escapes,
so that appending a byte does not make the compiler reload the input's state. */
class TokenText
{
private:
	// Full 32-byte blocks moved out of block, in order; the text is spilled followed by the used
	// bytes of block.
	std::string spilled;
	unsigned used = 0;
	char block[32];

public:
	void append(char c)
	{
		// E.g. the 33rd byte moves the first 32 to spilled and starts block over, so 40 bytes
		// leave 32 in spilled and 8 in block.
		if(used==sizeof(block))
		{
			spilled.append(block, sizeof(block));
			used = 0;
		}
		block[used++] = c;
	}

	std::string str() const
	{
		if(spilled.empty())
			return std::string(block, used);
		std::string result = spilled;
		result.append(block, used);
		return result;
	}
};

Token finished_token(TokenState state, Token::Type kind, std::string text)
{
	if(state==TokenState::IDENTIFIER)
	{
		// A leading backslash is dropped from a word, so a lone "\" gives an empty identifier,
		// which check_keyword rejects.
		if(text.front()=='\\')
			text.erase(0, 1);
		return Token(Token::IDENTIFIER, std::move(text));
	}
	if(state==TokenState::AFTER_STRING)
		return Token(Token::STRING, c_unescape(text.substr(1, text.size()-2)));
	return Token(kind, std::move(text));
}

/* Takes the bytes after the current one that would leave the state as it is,
ending with n as the first byte after them. Such bytes are never delimiters. */
template<typename Predicate>
void take_while(Input& in, TokenText& text, int& n, Predicate extends)
{
	while(extends(n))
	{
		// Copies the run within the current block in one pass; its first byte is n, already
		// tested, and the outer loop carries the run into the next block.
		std::string_view bytes = in.block();
		std::size_t count = 0;
		do
			text.append(bytes[count++]);
		while(count<bytes.size() && extends(static_cast<unsigned char>(bytes[count])));
		in.advance(count);
		n = in.peek();
	}
}

// Consumes the white space at the start of the input's current block.
void skip_space_run(Input& in)
{
	// Only the current block; white space beyond it is read byte by byte by the caller's loop.
	std::string_view bytes = in.block();
	std::size_t count = 0;
	while(count<bytes.size() && is_space(static_cast<unsigned char>(bytes[count])))
		++count;
	in.advance(count);
}

// Takes the rest of a run of digits, word letters or string bytes.
void take_run(Input& in, TokenState state, TokenText& text, int& n)
{
	using enum TokenState;

	switch(state)
	{
	case DECIMAL:
	case FRACTION:
	case EXPONENT_DIGITS:
		take_while(in, text, n, [](int c) { return is_digit(c); });
		break;
	case HEXADECIMAL:
		take_while(in, text, n, [](int c) { return is_hex_digit(c); });
		break;
	case OCTAL:
		take_while(in, text, n, [](int c) { return TextParser::is_octal_digit(c); });
		break;
	case IDENTIFIER:
		take_while(in, text, n, [](int c) { return is_letter(c) || c=='_' || c=='-' || is_digit(c); });
		break;
	case IN_STRING:
		// A string run stops at a backslash, a quote or the end of input, each of which the state
		// machine must see.
		take_while(in, text, n, [](int c) { return c>=0 && c!='\\' && c!='"'; });
		break;
	// Other states take one byte at a time, each needing its own transition.
	default:
		break;
	}
}

bool is_end(const Token& token)
{
	return token.type==Token::SPECIAL && token.str.empty();
}

bool is_special(const Token& token, char c)
{
	return token.type==Token::SPECIAL && token.str.size()==1 && token.str[0]==c;
}

// A keyword must be a non-empty word.
void check_keyword(const Token& token)
{
	// An empty string or a lone backslash would give an empty message, so the error shows the
	// quotes or the backslash; any other non-word shows its own text, e.g. "12".
	if(token.type==Token::STRING && token.str.empty())
		throw syntax_error("\"\"");
	if(token.type==Token::IDENTIFIER && token.str.empty())
		throw syntax_error("\\");
	if(token.type!=Token::IDENTIFIER)
		throw syntax_error(token.str);
}

} // namespace

TextParser::TextParser(Input& input, const std::string& source_name):
	ParserMode(input, source_name)
{ }

bool TextParser::is_delimiter(int c)
{
	// Because '/' delimits, "a//x" ends the word a before the comment.
	return is_space(c) || c=='{' || c=='}' || c==';' || c=='/';
}

Statement TextParser::parse()
{
	return parse_statement(nullptr);
}

/* A statement that the input cuts short is an error at the end of input; only
the end of the input before a keyword ends the reading quietly. */
Statement TextParser::parse_statement(const Token* first)
{
	return parse_statement(first, 0);
}

Statement TextParser::parse_statement(const Token* first, unsigned depth)
{
	enum class Position
	{
		KEYWORD,
		ARGUMENTS,
		BLOCK,
		AFTER_BLOCK
	};

	Statement result;
	Position position = Position::KEYWORD;
	// A given first token is used even after the input has ended.
	while(first || in)
	{
		Token token = first ? *first : parse_token();
		first = nullptr;

		switch(position)
		{
		case Position::KEYWORD:
			// End of input before a keyword returns the invalid statement without error.
			if(is_end(token))
				return result;
			check_keyword(token);
			result.keyword = std::move(token.str);
			result.valid = true;
			result.source = src;
			// The line counted after the keyword token was read.
			result.line = in.get_line_number();
			position = Position::ARGUMENTS;
			break;
		case Position::ARGUMENTS:
			if(is_special(token, '{'))
				position = Position::BLOCK;
			else if(is_special(token, ';'))
				return result;
			else if(token.type==Token::SPECIAL)
				throw syntax_error(token.str);
			else
			{
				if(result.args.empty())
					result.args.reserve(4);  // most statements have few; no Value moves on growth
				result.append_from_token(token);
			}
			break;
		case Position::BLOCK:
			if(is_special(token, '}'))
				position = Position::AFTER_BLOCK;
			else if(is_end(token))
				throw syntax_error(token.str);
			else if(depth==max_nesting)
				throw nesting_error("blocks nested too deeply");
			else
				result.sub.push_back(parse_statement(&token, depth+1));
			break;
		case Position::AFTER_BLOCK:
			if(is_special(token, ';'))
				return result;
			throw syntax_error(token.str);
		}
	}

	// The input ran out mid-statement; a syntax_error with empty text marks the end of input.
	if(result.valid)
		throw syntax_error(std::string());
	return result;
}

Token TextParser::parse_token()
{
	int c = skip_space_and_comments();
	if(c<0)
		return Token(Token::SPECIAL, std::string());
	return read_token(c);
}

int TextParser::skip_space_and_comments()
{
	Comment comment = Comment::NONE;
	while(in)
	{
		if(comment==Comment::NONE)
			skip_space_run(in);
		int c = in.get();
		int n = in.peek();
		if(c=='/' && n=='/' && comment==Comment::NONE)
			comment = Comment::LINE;
		else if(c=='/' && n=='*')
		{
			if(comment==Comment::NONE)
				comment = Comment::BLOCK;
			else if(comment==Comment::AFTER_BLOCK)
				comment = Comment::NONE;
		}
		else if(c=='\n' && comment==Comment::LINE)
			comment = Comment::NONE;
		else if(c=='*' && n=='/' && comment==Comment::BLOCK)
			comment = Comment::AFTER_BLOCK;
		else if(comment==Comment::AFTER_BLOCK)
			comment = Comment::NONE;
		else if(c<0 || is_space(c) || comment!=Comment::NONE)
			continue;
		else
			return c;
	}

	// The input ended inside a comment; a line comment with no final line break counts too.
	if(comment!=Comment::NONE)
		throw parse_error(std::string());
	return -1;
}

/* One transition per byte; a token ends at a delimiter after any transition
that allows it. A token that runs into the end of the input is incomplete. */
Token TextParser::read_token(int c)
{
	using enum TokenState;

	TokenText text;
	// kind matters only for number states; identifier and string tokens get their type in
	// finished_token.
	TokenState state = START;
	Token::Type kind = Token::INTEGER;
	for(bool first_step = true;; first_step = false)
	{
		if(!first_step)
		{
			// After the first byte, an end of input inside a token is an error.
			if(!in || (c = in.get())<0)
				throw syntax_error(std::string());
		}
		// n, the byte after c, decides after the transition whether the token ends.
		int n = in.peek();
		text.append(static_cast<char>(c));

		// States that clear end_check are a sign, an exponent letter or sign, and string contents,
		// none of which can end a token.
		bool end_check = true;
		switch(state)
		{
		case START:
			if(c=='0')
			{
				state = LEADING_ZERO;
				kind = Token::INTEGER;
			}
			else if(c=='+' || c=='-')
			{
				state = AFTER_SIGN;
				end_check = false;
			}
			else if(c=='.')
			{
				state = FRACTION;
				kind = Token::FLOAT;
			}
			else if(c=='"')
			{
				state = IN_STRING;
				end_check = false;
			}
			else if(c==';' || c=='{' || c=='}')
				return Token(Token::SPECIAL, text.str());
			else if(is_digit(c))
			{
				state = DECIMAL;
				kind = Token::INTEGER;
			}
			else if(is_letter(c) || c=='_' || c=='\\')
				state = IDENTIFIER;
			else
				throw parse_error(text.str());
			break;
		case AFTER_SIGN:
			if(c=='0')
			{
				state = LEADING_ZERO;
				kind = Token::INTEGER;
			}
			else if(is_digit(c))
			{
				state = DECIMAL;
				kind = Token::INTEGER;
			}
			else if(c=='.')
			{
				state = FRACTION;
				kind = Token::FLOAT;
			}
			else
				throw parse_error(text.str());
			break;
		case EXPONENT_LETTER:
			if(c=='+' || c=='-')
			{
				state = EXPONENT_SIGN;
				end_check = false;
			}
			else if(is_digit(c))
			{
				state = EXPONENT_DIGITS;
				kind = Token::FLOAT;
			}
			else
				throw parse_error(text.str());
			break;
		case EXPONENT_SIGN:
		case EXPONENT_DIGITS:
			if(!is_digit(c))
				throw parse_error(text.str());
			state = EXPONENT_DIGITS;
			kind = Token::FLOAT;
			break;
		case IN_STRING:
			// A backslash makes the next byte literal, so an escaped quote stays inside;
			// c_unescape decodes it later.
			if(c=='\\')
				state = AFTER_BACKSLASH;
			else if(c=='"')
				state = AFTER_STRING;
			if(state!=AFTER_STRING)
				end_check = false;
			break;
		case AFTER_BACKSLASH:
			state = IN_STRING;
			end_check = false;
			break;
		case LEADING_ZERO:
			// Only a lowercase x starts hexadecimal.
			if(c=='x')
				state = HEXADECIMAL;
			else if(is_digit(c))
				state = OCTAL;
			else if(c=='.')
			{
				state = FRACTION;
				kind = Token::FLOAT;
			}
			else
				throw parse_error(text.str());
			break;
		case DECIMAL:
			if(c=='.')
			{
				state = FRACTION;
				kind = Token::FLOAT;
			}
			else if(c=='e' || c=='E')
			{
				state = EXPONENT_LETTER;
				end_check = false;
			}
			else if(!is_digit(c))
				throw parse_error(text.str());
			break;
		case HEXADECIMAL:
			if(!is_hex_digit(c))
				throw parse_error(text.str());
			break;
		case OCTAL:
			if(!is_octal_digit(c))
				throw parse_error(text.str());
			break;
		case FRACTION:
			if(c=='e' || c=='E')
			{
				state = EXPONENT_LETTER;
				end_check = false;
			}
			else if(!is_digit(c))
				throw parse_error(text.str());
			break;
		case AFTER_STRING:
			// A closing quote must be followed by a delimiter, e.g. "ab"c fails at c.
			throw parse_error(text.str());
		case IDENTIFIER:
			if(!is_letter(c) && c!='_' && c!='-' && !is_digit(c))
				throw parse_error(text.str());
			break;
		default:
			throw std::logic_error("bad parser state");
		}

		// Trace of "-1.5e3;": '-' gives AFTER_SIGN, '1' DECIMAL, '.' FRACTION with run "5", 'e'
		// EXPONENT_LETTER, '3' EXPONENT_DIGITS; n is then ';', a delimiter, so FLOAT "-1.5e3" is
		// returned.
		take_run(in, state, text, n);
		// A non-delimiter after a token fails in the next transition, e.g. "12a" at 'a'.
		if(end_check && is_delimiter(n))
			return finished_token(state, kind, text.str());
	}
}

} // namespace Vyn::DataFile
