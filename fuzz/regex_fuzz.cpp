// Compiles an arbitrary pattern and matches it against an arbitrary text; the
// input is the pattern, a NUL byte, then the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include "strings/regex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	const std::string input(reinterpret_cast<const char*>(data), size);
	const std::string::size_type split = input.find('\0');
	const std::string pattern = input.substr(0, split);
	const std::string text = split == std::string::npos ? std::string() : input.substr(split+1);
	try
	{
		const Vyn::Regex regex(pattern);
		regex.dump_code();
		const Vyn::RegMatch match = regex.match(text);
		if(!match.empty() && match.group(0).end > text.size())
			__builtin_trap();
	}
	catch(const Vyn::bad_regex&)
	{
	}
	return 0;
}
