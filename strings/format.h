// printf-style format strings: literal text with conversions, each written through a TextConverter.
#pragma once

#include <string>

#include "strings/format_spec.h"
#include "strings/lexical_error.h"
#include "strings/text_converter.h"

namespace Vyn {

// Walks a format string argument by argument. Every failure throws format_error
// (or the writer's exception for an argument that its conversion does not fit).
class Formatter
{
private:
	std::string fmt;
	std::string::size_type pos = 0;  // at the end, or just after the '%' of the next conversion
	std::string result;

public:
	// Copies the literal text in front of the first conversion.
	explicit Formatter(const std::string& format);

	template<typename T>
	Formatter& operator()(const T& value)
	{
		TextConverter conv(next_spec());
		conv << value;
		result += conv.get();
		advance();
		return *this;
	}

	// Throws format_error "Too few arguments for format" while a conversion waits.
	const std::string& str() const;

private:
	void advance();
	FormatSpec next_spec();
};

template<typename T, typename... Args>
std::string format(const std::string& fmt, const T& first, const Args&... rest)
{
	Formatter formatter(fmt);
	formatter(first);
	(formatter(rest), ...);
	return formatter.str();
}

} // namespace Vyn
