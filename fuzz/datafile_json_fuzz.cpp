// Fuzzes the JSON syntax: an input that does not open with a bracket gets one.
#include "fuzz/datafile_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	std::string text(reinterpret_cast<const char*>(data), size);
	if(text.empty() || (text[0]!='[' && text[0]!='{'))
		text.insert(0, 1, '[');
	VynFuzz::run(text);
	return 0;
}
