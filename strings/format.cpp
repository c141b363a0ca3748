// Literal copying and conversion reading of format strings.
#include "strings/format.h"

namespace Vyn {

namespace {

// Plain ASCII ranges only, so that locale settings never turn another byte into a letter.
bool is_ascii_letter(char c)
{
	return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

Formatter::Formatter(const std::string& format):
	fmt(format)
{
	result.reserve(fmt.size());
	advance();
}

const std::string& Formatter::str() const
{
	if(pos != fmt.size())
		throw format_error("Too few arguments for format");
	return result;
}

void Formatter::advance()
{
	// Copies literal text up to the next lone '%' and turns each "%%" into one '%'. For "a%%b%d"
	// the result gets "a%b" and pos stops on 'd'. A '%' as the last character throws.
	while(pos < fmt.size())
	{
		const std::string::size_type percent = fmt.find('%', pos);
		if(percent == std::string::npos)
		{
			result.append(fmt, pos);
			pos = fmt.size();
			return;
		}
		result.append(fmt, pos, percent - pos);
		if(percent + 1 == fmt.size())
			throw format_error("Malformed format string");
		pos = percent + 1;
		if(fmt[pos] != '%')
			return;
		result += '%';
		++pos;
	}
}

FormatSpec Formatter::next_spec()
{
	if(pos == fmt.size())
		throw format_error("Too many arguments for format");

	// A conversion runs from pos through its first ASCII letter, so in "%-8.3fkg" the spec is
	// "-8.3f" and "kg" is literal text again.
	std::string::size_type letter = pos;
	while(letter < fmt.size() && !is_ascii_letter(fmt[letter]))
		++letter;
	if(letter == fmt.size())
		throw format_error("Malformed format string");

	// Short conversions, the usual case, are parsed from a copy on the stack.
	const std::string::size_type length = letter + 1 - pos;
	const std::string::size_type start = pos;
	pos = letter + 1;
	char buffer[16];
	// length counts the letter and the terminator needs one more byte, so conversions of up to 15
	// characters fit.
	if(length < sizeof(buffer))
	{
		fmt.copy(buffer, length, start);
		buffer[length] = 0;
		return FormatSpec(buffer);
	}
	return FormatSpec(fmt.substr(start, length).c_str());
}

} // namespace Vyn
