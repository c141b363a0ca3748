// Fuzzes the binary syntax: the input follows a text line that switches to it.
#include "fuzz/datafile_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	VynFuzz::run("__bin;\n"+std::string(reinterpret_cast<const char*>(data), size));
	return 0;
}
