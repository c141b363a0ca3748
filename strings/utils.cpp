// Byte-string utilities.
#include "strings/utils.h"

#include <stdexcept>
#include <utility>

namespace Vyn {

namespace {

// ASCII ranges only: bytes 0x80-0xFF fail every class test whether plain char is signed or not, so
// they are never letters or digits.
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_alpha(char c) { return is_upper(c) || is_lower(c); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alnum(char c) { return is_alpha(c) || is_digit(c); }
// Vertical tab and form feed are not blank here, so strip keeps them.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Non-letters pass through unchanged; lower('Q') is 'a' + ('Q' - 'A') = 'a' + 16 = 'q'.
char lower(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return is_lower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

// Gives the same comparison result on platforms with signed or unsigned plain char; byte 0xE9
// becomes -23.
int signed_byte(char c) { return static_cast<signed char>(c); }

template<typename Test>
bool all_of(const std::string& text, Test test)
{
	// An empty string has no byte to fail the test, so the result is true.
	for(char c: text)
		if(!test(c))
			return false;
	return true;
}

template<typename Convert>
std::string convert(const std::string& text, Convert change)
{
	std::string converted = text;
	for(char& c: converted)
		c = change(c);
	return converted;
}

// Throws with the same message as c_unescape's own errors, so callers see one message for any bad
// escape.
int hex_digit_value(char c)
{
	if(is_digit(c))
		return c - '0';
	if(c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	if(c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	throw std::invalid_argument("c_unescape");
}

int octal_digit_value(char c)
{
	// Rejects '8' and '9' as well as non-digits.
	if(c < '0' || c > '7')
		throw std::invalid_argument("c_unescape");
	return c - '0';
}

// The byte a simple escape letter stands for, or -1 when it is none.
int simple_escape(char c)
{
	// Returns int so that -1 can mean no escape without clashing with any byte value.
	switch(c)
	{
	case 'a': return '\a';
	case 'b': return '\b';
	case 'f': return '\f';
	case 'n': return '\n';
	case 'r': return '\r';
	case 't': return '\t';
	case 'v': return '\v';
	case '\\': case '"': case '\'': return c;
	default: return -1;
	}
}

// The escape letter for a control byte, or 0 when it is none.
char escape_letter(char c)
{
	// NUL falls to the default, so c_escape writes it as the octal escape \000.
	switch(c)
	{
	case '\a': return 'a';
	case '\b': return 'b';
	case '\t': return 't';
	case '\n': return 'n';
	case '\v': return 'v';
	case '\f': return 'f';
	case '\r': return 'r';
	default: return 0;
	}
}

void require_separator(const std::string& separator, const char* function)
{
	// With an empty separator, find would return pos with length 0 each time, and split_pieces
	// would never advance.
	if(separator.empty())
		throw std::invalid_argument(function);
}

// Splits at each separator that find_separator(from) locates; it returns the
// separator's position (npos when none is left) and its length.
template<typename Finder>
std::vector<std::string> split_pieces(const std::string& text, int max_split, bool keep_empty, Finder find_separator)
{
	std::vector<std::string> pieces;
	// Empty text gives no pieces even when keep_empty is set, so split_fields("", ',') is an empty
	// vector rather than one empty field.
	if(text.empty())
		return pieces;

	const auto limit = static_cast<std::size_t>(max_split);
	std::string::size_type pos = 0;
	while(pos < text.size())
	{
		const auto [found, length] = find_separator(pos);
		// A separator right at pos gives an empty piece, skipped unless keep_empty; when found is
		// npos, substr takes the rest of the text.
		if(found != pos || keep_empty)
		{
			// The limit is checked before each new piece, so the result has at most max_split + 1
			// pieces: split("a,b,c", ',', 1) pushes "a", then finds one piece and pushes "b,c"
			// whole. Separators skipped before reaching the limit are not part of the rest.
			if(max_split >= 0 && pieces.size() == limit)
			{
				pieces.push_back(text.substr(pos));
				return pieces;
			}
			pieces.push_back(text.substr(pos, found - pos));
		}
		if(found == std::string::npos)
			return pieces;
		pos = found + length;
	}
	// The loop only ends here when the text ended with a separator, so split_fields("a,", ',')
	// gets its trailing empty field: {"a", ""}.
	if(keep_empty)
		pieces.emplace_back();
	return pieces;
}

// Splits at each occurrence of separator, keeping empty pieces when keep_empty.
std::vector<std::string> split_at(const std::string& text, const std::string& separator, int max_split, bool keep_empty)
{
	return split_pieces(text, max_split, keep_empty, [&](std::string::size_type from) {
		return std::pair(text.find(separator, from), separator.size());
	});
}

} // namespace

// Bytes are compared lowercased and signed. When one string is a prefix of the other, the result
// is the first extra byte's own signed value, not lowercased: "aB" against "a" gives 'B'.
int compare_nocase(const std::string& a, const std::string& b)
{
	std::string::size_type i = 0;
	for(; i < a.size() && i < b.size(); ++i)
	{
		const int la = signed_byte(lower(a[i]));
		const int lb = signed_byte(lower(b[i]));
		if(la != lb)
			return la - lb;
	}
	if(i < a.size())
		return signed_byte(a[i]);
	if(i < b.size())
		return -signed_byte(b[i]);
	return 0;
}

std::string tolower(const std::string& text) { return convert(text, lower); }
std::string toupper(const std::string& text) { return convert(text, upper); }

bool is_all_digits(const std::string& text) { return all_of(text, is_digit); }
bool is_all_alpha(const std::string& text) { return all_of(text, is_alpha); }
bool is_all_alnum(const std::string& text) { return all_of(text, is_alnum); }

std::string strip(const std::string& text)
{
	std::string::size_type begin = 0;
	while(begin < text.size() && is_blank(text[begin]))
		++begin;
	std::string::size_type end = text.size();
	// For an all-blank string end stops at begin, giving an empty result.
	while(end > begin && is_blank(text[end - 1]))
		--end;
	return text.substr(begin, end - begin);
}

std::string c_unescape(const std::string& text)
{
	enum State { PLAIN, ESCAPE, HEXADECIMAL, OCTAL };
	State state = PLAIN;
	int value = 0;
	int digits = 0;
	std::string decoded;
	decoded.reserve(text.size());
	for(char c: text)
	{
		switch(state)
		{
		case PLAIN:
			if(c == '\\')
				state = ESCAPE;
			else
				decoded += c;
			break;
		case ESCAPE:
			// \x takes exactly two hex digits.
			if(c == 'x')
			{
				state = HEXADECIMAL;
				value = 0;
				digits = 0;
			}
			else if(c >= '0' && c <= '3')
			{
				state = OCTAL;
				value = c - '0';
				digits = 1;
			}
			else if(const int byte = simple_escape(c); byte >= 0)
			{
				decoded += static_cast<char>(byte);
				state = PLAIN;
			}
			else
				throw std::invalid_argument("c_unescape");
			break;
		case HEXADECIMAL:
			value = value * 16 + hex_digit_value(c);
			if(++digits == 2)
			{
				decoded += static_cast<char>(value);
				state = PLAIN;
			}
			break;
		case OCTAL:
			value = value * 8 + octal_digit_value(c);
			if(++digits == 3)
			{
				decoded += static_cast<char>(value);
				state = PLAIN;
			}
			break;
		}
	}
	// A text ending mid-escape, such as a lone trailing backslash or "\x4", is rejected here.
	if(state != PLAIN)
		throw std::invalid_argument("c_unescape");
	return decoded;
}

std::string c_escape(const std::string& text, bool escape_8bit)
{
	std::string escaped;
	escaped.reserve(text.size());
	for(char c: text)
	{
		const auto byte = static_cast<unsigned char>(c);
		// Letter escapes are tried first, so '\n' becomes \n rather than octal.
		if(const char letter = escape_letter(c))
		{
			escaped += '\\';
			escaped += letter;
		}
		else if(c == '"' || c == '\'' || c == '\\')
		{
			escaped += '\\';
			escaped += c;
		}
		else if(byte < 0x20 || (byte >= 0x80 && escape_8bit))
		{
			escaped += '\\';
			escaped += static_cast<char>('0' + (byte >> 6));
			escaped += static_cast<char>('0' + ((byte >> 3) & 7));
			escaped += static_cast<char>('0' + (byte & 7));
		}
		else
			escaped += c;
	}
	return escaped;
}

std::vector<std::string> split(const std::string& text, const std::string& separators, int max_split)
{
	// Every separator is one byte long; an empty separators string finds nothing, so non-empty
	// text stays one piece.
	return split_pieces(text, max_split, false, [&](std::string::size_type from) {
		return std::pair(text.find_first_of(separators, from), std::string::size_type(1));
	});
}

std::vector<std::string> split(const std::string& text, char separator, int max_split)
{
	return split(text, std::string(1, separator), max_split);
}

std::vector<std::string> split_long(const std::string& text, const std::string& separator, int max_split)
{
	require_separator(separator, "split_long");
	return split_at(text, separator, max_split, false);
}

std::vector<std::string> split_fields(const std::string& text, const std::string& separator, int max_split)
{
	require_separator(separator, "split_fields");
	return split_at(text, separator, max_split, true);
}

std::vector<std::string> split_fields(const std::string& text, char separator, int max_split)
{
	return split_fields(text, std::string(1, separator), max_split);
}

} // namespace Vyn
