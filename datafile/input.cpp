// Block reading and the decompression layers.
#include "datafile/input.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "datafile/detail/prefixed_stream.h"
#include "io/zlib_compressed.h"

namespace Vyn::DataFile {

Input::Input(IO::Base& stream):
	in(&stream)
{ }

Input::~Input()
{
	// Popped newest first, so each layer goes before the stream it reads from: the zlib layer
	// reads the prefixed stream, which reads the one beneath it.
	while(!layers.empty())
		layers.pop_back();
}

bool Input::fill()
{
	pos = 0;
	// A read of zero bytes sets end to 0, so pos==end holds and callers see the end.
	end = in->read(buffer.data(), buffer.size());
	return end>0;
}

unsigned Input::read_blocks(char* dest, unsigned count)
{
	unsigned done = 0;
	// Refills only when the block is used up; a failed fill stops the copy short.
	while(done<count && (pos<end || fill()))
	{
		const unsigned chunk = std::min(count-done, end-pos);
		const char* from = &buffer[pos];
		// Line feeds are counted per chunk, as get would count them byte by byte.
		line += std::count(from, from+chunk, '\n');
		std::memcpy(dest+done, from, chunk);
		pos += chunk;
		done += chunk;
		peeked = false;
	}
	return done;
}

// Bytes already read past the peeked one belong to the compressed data.
void Input::set_decompress()
{
	// A peeked byte at buffer[pos] was shown but not taken, so it stays plain; with pos 10, end 50
	// and a peek, bytes 11 to 49 become the prefix and end becomes 11.
	unsigned keep = pos+(peeked && pos<end ? 1 : 0);
	IO::Base* compressed = in;
	if(keep<end)
	{
		// The prefix is needed because those bytes have already left the stream underneath.
		layers.push_back(std::make_unique<Detail::PrefixedStream>(std::string(&buffer[keep], end-keep), *in));
		compressed = layers.back().get();
	}
	end = keep;
	layers.push_back(std::make_unique<IO::ZlibCompressed>(*compressed, IO::MODE_READ, 9));
	in = layers.back().get();
}

} // namespace Vyn::DataFile
