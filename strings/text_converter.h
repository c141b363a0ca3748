// One-shot conversion of a value to text (writers) or of a text to a value (readers).
#pragma once

#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "strings/format_spec.h"
#include "strings/lexical_error.h"

namespace Vyn {

// Holds the FormatSpec in force and, once filled, the produced text (writing) or the
// text to convert (reading). Used for one value.
class TextConverter
{
public:
	FormatSpec spec;
	bool filled = false;
	std::string text;

	// Writing: empty until a writer stores its text.
	TextConverter(const FormatSpec& s = FormatSpec()): spec(s) { }
	// Reading: filled with the text to convert. Inline, as a reader is made for every value read.
	TextConverter(const std::string& t, const FormatSpec& s = FormatSpec()): spec(s), filled(true), text(t) { }

	// Stores a produced text padded to the FormatSpec's width; never cuts it.
	void result(const std::string& produced);
	// Throws lexical_error "conversion not performed" while nothing is filled.
	const std::string& get() const
	{
		if(!filled)
			throw_not_performed();
		return text;
	}

private:
	[[noreturn]] static void throw_not_performed();
};

// Writers: each stores its text with TextConverter::result. Integers are written
// as a character when the FormatSpec's type is CHARACTER (char also with STRING).
void operator<<(TextConverter& conv, char value);
void operator<<(TextConverter& conv, signed char value);
void operator<<(TextConverter& conv, unsigned char value);
void operator<<(TextConverter& conv, short value);
void operator<<(TextConverter& conv, unsigned short value);
void operator<<(TextConverter& conv, int value);
void operator<<(TextConverter& conv, unsigned value);
void operator<<(TextConverter& conv, long value);
void operator<<(TextConverter& conv, unsigned long value);
void operator<<(TextConverter& conv, long long value);
void operator<<(TextConverter& conv, unsigned long long value);
// "true"/"false" with a STRING spec, "1"/"0" otherwise.
void operator<<(TextConverter& conv, bool value);
// Throw format_mismatch "floating-point conversion with character format" for a CHARACTER spec.
void operator<<(TextConverter& conv, float value);
void operator<<(TextConverter& conv, double value);
void operator<<(TextConverter& conv, long double value);
// Throw format_mismatch "string conversion with numeric format" for a NUMERIC spec.
void operator<<(TextConverter& conv, const std::string& value);
// A null pointer throws std::logic_error.
void operator<<(TextConverter& conv, const char* value);
// The address as an unsigned number in the FormatSpec's base.
void operator<<(TextConverter& conv, const void* value);

// Any other type goes through its standard stream operator, formatted by the FormatSpec.
template<typename T>
void operator<<(TextConverter& conv, const T& value)
{
	std::ostringstream stream;
	conv.spec.apply(stream);
	stream << value;
	conv.result(stream.str());
}

} // namespace Vyn

// Readers: each takes the converter's whole text (no surrounding spaces) and assigns the target only on
// success. Failures throw lexical_error quoting the text ("conversion of '12x' to integer (base-10)"),
// or format_mismatch for a string read under a numeric spec; the converter is never changed.
namespace Vyn {

// Integer of type T in spec.base; base 0 takes "0x", "0b" or a leading 0 from the text. A signed
// type accepts magnitudes up to its maximum with either sign, so its most negative value is refused.
template<typename T>
T parse_integer(const std::string& text, const FormatSpec& spec);

namespace Detail {

// The common case, inline: a sign and fewer decimal digits than can overflow T. Returns false for
// anything else, which parse_integer then takes, so its checks and messages stay the only ones.
template<typename T>
bool read_short_decimal(std::string_view text, int base, T& value)
{
	using Magnitude = std::make_unsigned_t<T>;
	const bool negative = std::is_signed_v<T> && !text.empty() && text[0] == '-';
	const std::size_t start = (negative || (!text.empty() && text[0] == '+') ? 1 : 0);
	const std::size_t count = text.size() - start;
	if(count == 0 || count > static_cast<std::size_t>(std::numeric_limits<T>::digits10))
		return false;
	// Base 0 reads a leading 0 as a prefix.
	if(base != 10 && !(base == 0 && (text[start] != '0' || count == 1)))
		return false;

	Magnitude magnitude = 0;
	for(std::size_t i = start; i < text.size(); ++i)
	{
		const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned('0');
		if(digit > 9)
			return false;
		magnitude = static_cast<Magnitude>(magnitude * 10 + digit);
	}
	value = static_cast<T>(magnitude);
	if(negative)
		value = static_cast<T>(-value);
	return true;
}

// The readers' arithmetic over a text the caller already holds, with the same results and messages.
long long read_long_long(std::string_view text, int base);
long double read_floating(std::string_view text);

template<typename T>
void read_integer_into(const TextConverter& conv, T& target)
{
	const std::string& text = conv.get();
	if(T value; read_short_decimal(text, conv.spec.base, value))
		target = value;
	else
		target = parse_integer<T>(text, conv.spec);
}

} // namespace Detail

void operator>>(const TextConverter& conv, std::string& target);
// "1", "true", "yes", "on" or "0", "false", "no", "off", case mattering.
void operator>>(const TextConverter& conv, bool& target);
// One character; a signed 8-bit number when the FormatSpec is NUMERIC.
void operator>>(const TextConverter& conv, char& target);
inline void operator>>(const TextConverter& conv, signed char& target) { Detail::read_integer_into(conv, target); }
inline void operator>>(const TextConverter& conv, unsigned char& target) { Detail::read_integer_into(conv, target); }
inline void operator>>(const TextConverter& conv, short& target) { Detail::read_integer_into(conv, target); }
inline void operator>>(const TextConverter& conv, unsigned short& target) { Detail::read_integer_into(conv, target); }
inline void operator>>(const TextConverter& conv, int& target) { Detail::read_integer_into(conv, target); }
inline void operator>>(const TextConverter& conv, unsigned& target) { Detail::read_integer_into(conv, target); }
inline void operator>>(const TextConverter& conv, long& target) { Detail::read_integer_into(conv, target); }
inline void operator>>(const TextConverter& conv, unsigned long& target) { Detail::read_integer_into(conv, target); }
inline void operator>>(const TextConverter& conv, long long& target) { Detail::read_integer_into(conv, target); }
inline void operator>>(const TextConverter& conv, unsigned long long& target) { Detail::read_integer_into(conv, target); }
// Decimal with an optional exponent; no range check (too large becomes an infinity).
void operator>>(const TextConverter& conv, float& target);
void operator>>(const TextConverter& conv, double& target);
void operator>>(const TextConverter& conv, long double& target);

} // namespace Vyn
