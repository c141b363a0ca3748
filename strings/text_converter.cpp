// The converter itself and the writers for integers, characters, booleans, strings and pointers.
#include "strings/text_converter.h"

#include <cstdint>
#include <type_traits>

namespace Vyn {

namespace {

// Sign, two-character prefix and 64 binary digits.
constexpr unsigned max_integer_text = 67;

// Fills digits leftwards from end; a constant base lets the compiler avoid division.
template<unsigned Base>
char* write_digits(char* end, unsigned long long magnitude, const char* digit_chars)
{
	// A do-while rather than a while, so a magnitude of 0 still writes the single digit "0".
	do
	{
		*--end = digit_chars[magnitude % Base];
		magnitude /= Base;
	}
	while(magnitude);
	return end;
}

void write_character(TextConverter& conv, unsigned long long value)
{
	// Only the low byte is kept: a value of 0x141 writes the character 'A' (0x41).
	conv.result(std::string(1, static_cast<char>(value & 0xFF)));
}

// Builds sign + prefix + zeros + digits from the right end of a scratch buffer.
void write_magnitude(TextConverter& conv, bool negative, unsigned long long magnitude)
{
	const FormatSpec& spec = conv.spec;
	// Like the stream mapping, every base but 16, 8 and 2 is decimal.
	const unsigned base = (spec.base == 16 || spec.base == 8 || spec.base == 2 ? spec.base : 10);
	const char* digit_chars = (spec.uppercase ? "0123456789ABCDEF" : "0123456789abcdef");

	// A zero magnitude gets no base prefix below, so 0 in hex with showbase is written "0", not
	// "0x0".
	const bool zero = (magnitude == 0);
	char buffer[max_integer_text];
	char* end = buffer + max_integer_text;
	char* digits;
	switch(base)
	{
	case 16: digits = write_digits<16>(end, magnitude, digit_chars); break;
	case 8: digits = write_digits<8>(end, magnitude, digit_chars); break;
	case 2: digits = write_digits<2>(end, magnitude, digit_chars); break;
	default: digits = write_digits<10>(end, magnitude, digit_chars); break;
	}

	// At most three characters: a sign, then a two-character prefix ("0x" or "0b") or the single
	// octal "0".
	char head[3];
	unsigned head_size = 0;
	if(negative)
		head[head_size++] = '-';
	else if(spec.showpos)
		head[head_size++] = '+';
	if(spec.showbase && !zero)
	{
		if(base == 16)
		{
			head[head_size++] = '0';
			head[head_size++] = (spec.uppercase ? 'X' : 'x');
		}
		else if(base == 2)
		{
			head[head_size++] = '0';
			head[head_size++] = (spec.uppercase ? 'B' : 'b');
		}
		else if(base == 8)
			head[head_size++] = '0';
	}

	const std::size_t length = head_size + static_cast<std::size_t>(end - digits);
	std::size_t zeros = 0;
	// Zero fill goes between the sign or prefix and the digits. For example, -31 in hex with
	// showbase, width 6 and fill '0' gives head "-0x" and digits "1f", length 5, so one zero:
	// "-0x01f". That text already meets the width, so result adds nothing more.
	if(spec.fill == '0' && spec.width > 0 && static_cast<std::size_t>(spec.width) > length)
		zeros = static_cast<std::size_t>(spec.width) - length;

	std::string text;
	text.reserve(length + zeros);
	text.append(head, head_size);
	text.append(zeros, '0');
	text.append(digits, end);
	conv.result(text);
}

template<typename T>
void write_integer(TextConverter& conv, T value, bool as_character)
{
	using Unsigned = std::make_unsigned_t<T>;
	if(as_character)
		return write_character(conv, static_cast<Unsigned>(value));

	// The magnitude of the most negative value is taken without overflow.
	const bool negative = (value < 0);
	Unsigned magnitude = static_cast<Unsigned>(value);
	if(negative)
		magnitude = static_cast<Unsigned>(Unsigned(0) - magnitude);
	write_magnitude(conv, negative, magnitude);
}

template<typename T>
void write_integer(TextConverter& conv, T value)
{
	// Only a CHARACTER type writes the value as a character here; plain char decides this in its
	// own writer.
	write_integer(conv, value, conv.spec.type == FormatSpec::CHARACTER);
}

} // namespace

void TextConverter::result(const std::string& produced)
{
	// Set before padding, so get() returns this text from now on.
	filled = true;
	// A width that is not positive (set directly by a caller) asks for no padding.
	const std::size_t width = (spec.width > 0 ? static_cast<std::size_t>(spec.width) : 0);
	// A text as long as the width, or longer, is stored whole and never cut.
	if(produced.size() >= width)
	{
		text = produced;
		return;
	}

	const std::size_t padding = width - produced.size();
	text.clear();
	text.reserve(width);
	// Every alignment but LEFT pads on the left. For example, "42" with width 5 and fill ' '
	// becomes "   42".
	if(spec.align == FormatSpec::LEFT)
	{
		text += produced;
		text.append(padding, spec.fill_char());
	}
	else
	{
		text.append(padding, spec.fill_char());
		text += produced;
	}
}

void TextConverter::throw_not_performed()
{
	throw lexical_error("conversion not performed");
}

void operator<<(TextConverter& conv, char value)
{
	// Going through signed char makes a NUMERIC char print as a signed number, so '\xff' gives -1.
	// Every other type, STRING included, writes the character itself.
	write_integer(conv, static_cast<signed char>(value), conv.spec.type != FormatSpec::NUMERIC);
}

void operator<<(TextConverter& conv, signed char value) { write_integer(conv, value); }
void operator<<(TextConverter& conv, unsigned char value) { write_integer(conv, value); }
void operator<<(TextConverter& conv, short value) { write_integer(conv, value); }
void operator<<(TextConverter& conv, unsigned short value) { write_integer(conv, value); }
void operator<<(TextConverter& conv, int value) { write_integer(conv, value); }
void operator<<(TextConverter& conv, unsigned value) { write_integer(conv, value); }
void operator<<(TextConverter& conv, long value) { write_integer(conv, value); }
void operator<<(TextConverter& conv, unsigned long value) { write_integer(conv, value); }
void operator<<(TextConverter& conv, long long value) { write_integer(conv, value); }
void operator<<(TextConverter& conv, unsigned long long value) { write_integer(conv, value); }

void operator<<(TextConverter& conv, const void* value)
{
	// The address goes through the unsigned integer writer, so base, showbase, uppercase and zero
	// fill apply to it as to any number.
	write_integer(conv, reinterpret_cast<std::uintptr_t>(value));
}

void operator<<(TextConverter& conv, bool value)
{
	if(conv.spec.type == FormatSpec::STRING)
		conv.result(value ? "true" : "false");
	else
		conv.result(value ? "1" : "0");
}

void operator<<(TextConverter& conv, const std::string& value)
{
	if(conv.spec.type == FormatSpec::NUMERIC)
		throw format_mismatch("string conversion with numeric format");
	conv.result(value);
}

void operator<<(TextConverter& conv, const char* value)
{
	// The check comes first because building a std::string from a null pointer is undefined.
	if(!value)
		throw std::logic_error("operator<<(TextConverter&, const char*): null pointer");
	conv << std::string(value);
}

} // namespace Vyn
