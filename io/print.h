// Formatted writing to a stream.
#pragma once

#include <string>
#include "io/base.h"
#include "strings/format.h"

namespace Vyn::IO {

// Formats the arguments as format() does and writes the text with one write.
template<typename... Args>
unsigned print(Base& out, const std::string& fmt, const Args&... args)
{
	Formatter formatter(fmt);
	(formatter(args), ...);
	const std::string& text = formatter.str();
	return out.write(text.data(), text.size());
}

} // namespace Vyn::IO
