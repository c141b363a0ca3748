// One-shot conversion of a value to text (writers) or of a text to a value (readers).
#pragma once

#include <sstream>
#include <string>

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
	TextConverter(const FormatSpec& spec = FormatSpec());
	// Reading: filled with the text to convert.
	TextConverter(const std::string& text, const FormatSpec& spec = FormatSpec());

	// Stores a produced text padded to the FormatSpec's width; never cuts it.
	void result(const std::string& produced);
	// Throws lexical_error "conversion not performed" while nothing is filled.
	const std::string& get() const;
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

void operator>>(const TextConverter& conv, std::string& target);
// "1", "true", "yes", "on" or "0", "false", "no", "off", case mattering.
void operator>>(const TextConverter& conv, bool& target);
// One character; a signed 8-bit number when the FormatSpec is NUMERIC.
void operator>>(const TextConverter& conv, char& target);
void operator>>(const TextConverter& conv, signed char& target);
void operator>>(const TextConverter& conv, unsigned char& target);
void operator>>(const TextConverter& conv, short& target);
void operator>>(const TextConverter& conv, unsigned short& target);
void operator>>(const TextConverter& conv, int& target);
void operator>>(const TextConverter& conv, unsigned& target);
void operator>>(const TextConverter& conv, long& target);
void operator>>(const TextConverter& conv, unsigned long& target);
void operator>>(const TextConverter& conv, long long& target);
void operator>>(const TextConverter& conv, unsigned long long& target);
// Decimal with an optional exponent; no range check (too large becomes an infinity).
void operator>>(const TextConverter& conv, float& target);
void operator>>(const TextConverter& conv, double& target);
void operator>>(const TextConverter& conv, long double& target);

} // namespace Vyn
