// Fuzzes the parser with its input as it comes: text, or JSON when it opens with a bracket.
#include "fuzz/datafile_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	VynFuzz::run(std::string(reinterpret_cast<const char*>(data), size));
	return 0;
}
