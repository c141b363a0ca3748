// One-shot conversion of a value to text (writers) or of a text to a value (readers).
#pragma once

#include <sstream>
#include <string>

#include "strings/format_spec.h"
#include "strings/lexical_error.h"

namespace Vyn {

// Holds the spec in force and, once filled, the produced text (writing) or the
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

	// Stores a produced text padded to the spec's width; never cuts it.
	void result(const std::string& produced);
	// Throws lexical_error "conversion not performed" while nothing is filled.
	const std::string& get() const;
};

// Writers: each stores its text with TextConverter::result. Integers are written
// as a character when the spec's type is CHARACTER (char also with STRING).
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
// The address as an unsigned number in the spec's base.
void operator<<(TextConverter& conv, const void* value);

// Any other type goes through its standard stream operator, formatted by the spec.
template<typename T>
void operator<<(TextConverter& conv, const T& value)
{
	std::ostringstream stream;
	conv.spec.apply(stream);
	stream << value;
	conv.result(stream.str());
}

} // namespace Vyn
