// Byte input over a stream and its decompression layers.
#include "datafile/input.h"

#include "io/zlib_compressed.h"

namespace Vyn::DataFile {

Input::Input(IO::Base& stream):
	in(&stream)
{ }

Input::~Input()
{
	while(!compressed.empty())
		compressed.pop_back();
}

void Input::set_decompress()
{
	compressed.push_back(std::make_unique<IO::ZlibCompressed>(*in, IO::MODE_READ, 9));
	in = compressed.back().get();
}

} // namespace Vyn::DataFile
