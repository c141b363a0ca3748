// Parsing of conversion texts and their mapping onto standard stream flags.
#include "strings/format_spec.h"

#include <climits>
#include <ostream>

#include "strings/lexical_error.h"

namespace Vyn {

namespace {

bool is_digit(char c)
{
	return c >= '0' && c <= '9';
}

// Accumulates decimal digits; a value beyond 32 bits is an error of the whole text.
int read_number(const char*& p, const char* text)
{
	// value is at most INT_MAX before each step, so value*10+9 fits in long long and the check
	// throws before any overflow. No digits give 0.
	long long value = 0;
	for(; is_digit(*p); ++p)
	{
		value = value * 10 + (*p - '0');
		if(value > INT_MAX)
			throw format_error(text);
	}
	return static_cast<int>(value);
}

} // namespace

FormatSpec::FormatSpec(const char* text)
{
	parse(text);
}

FormatSpec& FormatSpec::reset()
{
	// Assigning a default-constructed spec puts every field back to its default.
	return *this = FormatSpec();
}

void FormatSpec::parse(const char* text)
{
	// Flags may repeat in any order, then come width, an optional '.' with precision, and one
	// letter. "%-08.3f" sets align LEFT and fill '0', then the LEFT check puts fill back to ' ',
	// giving width 8, precision 3 and FIXED.
	const char* p = text;
	if(*p == '%')
		++p;

	for(bool flag = true; flag; )
	{
		switch(*p)
		{
		case '#': showbase = true; showpoint = true; break;
		case '0': fill = '0'; break;
		case '-': align = LEFT; break;
		case '+': showpos = true; break;
		// continue skips the ++p, which leaves p on the first character that is not a flag.
		default: flag = false; continue;
		}
		++p;
	}
	if(align == LEFT)
		fill = ' ';

	width = read_number(p, text);
	if(*p == '.')
	{
		++p;
		precision = read_number(p, text);
	}

	type = NUMERIC;
	switch(*p)
	{
	case 'd': case 'u': base = 10; break;
	case 'i': base = 0; break;
	case 'x': case 'X': base = 16; break;
	case 'o': base = 8; break;
	case 'b': base = 2; break;
	case 'e': case 'E': float_mode = SCIENTIFIC; break;
	case 'f': case 'F': float_mode = FIXED; break;
	case 'g': case 'G': float_mode = GENERAL; break;
	case 'p': case 'P': base = 16; showbase = true; break;
	case 'c': type = CHARACTER; break;
	case 's': type = STRING; break;
	default: throw format_error(text);
	}
	if(*p == 'E' || *p == 'F' || *p == 'G' || *p == 'P' || *p == 'X')
		uppercase = true;

	// p stands on the letter, so anything after it, as in "%dx", throws.
	if(*++p)
		throw format_error(text);
}

void FormatSpec::apply(std::ostream& stream) const
{
	std::ios::fmtflags flags = std::ios::fmtflags();
	if(showpos)
		flags |= std::ios::showpos;
	if(uppercase)
		flags |= std::ios::uppercase;
	if(showpoint)
		flags |= std::ios::showpoint;
	if(showbase)
		flags |= std::ios::showbase;

	// std::ios::internal puts zero padding between a sign or base prefix and the digits.
	if(fill == '0')
		flags |= std::ios::internal;
	else
		flags |= (align == LEFT ? std::ios::left : std::ios::right);

	if(float_mode == SCIENTIFIC)
		flags |= std::ios::scientific;
	else if(float_mode == FIXED)
		flags |= std::ios::fixed;

	// Bases 10, 0 and 2 all select std::ios::dec.
	if(base == 16)
		flags |= std::ios::hex;
	else if(base == 8)
		flags |= std::ios::oct;
	else
		flags |= std::ios::dec;

	stream.flags(flags);
	stream.fill(fill_char());
	stream.width(width);
	stream.precision(precision);
}

} // namespace Vyn
