// One printf-style conversion ("%-8.3f", "%#x", "%c") in parsed form.
#pragma once

#include <iosfwd>

namespace Vyn {

struct FormatSpec
{
	enum FloatMode
	{
		FIXED = 0,
		GENERAL = 1,
		SCIENTIFIC = 2
	};

	enum Align
	{
		LEFT = 0,
		RIGHT = 1
	};

	enum Type
	{
		NUMERIC = 0,
		CHARACTER = 1,
		STRING = 2
	};

	int width = 0;
	int precision = 6;
	bool showpos = false;
	char16_t fill = ' ';  // padding uses the low 8 bits
	int base = 10;        // 0: decimal on output, taken from the prefix on input
	bool showbase = false;
	FloatMode float_mode = GENERAL;
	bool showpoint = false;
	Align align = RIGHT;
	bool uppercase = false;
	Type type = STRING;

	FormatSpec() = default;
	// The defaults, then parse(text). Throws format_error.
	explicit FormatSpec(const char* text);

	FormatSpec& reset();

	// Reads one conversion, with or without its '%', on top of the current fields.
	// Throws format_error with the whole text on an unknown or missing letter, on
	// characters after the letter and on a width or precision beyond 32 bits.
	void parse(const char* text);

	// Makes the stream's own formatting follow this spec (flags, fill, width, precision).
	void apply(std::ostream& stream) const;

	char fill_char() const { return static_cast<char>(fill & 0xFF); }
};

} // namespace Vyn
