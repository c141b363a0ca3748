// The byte reader under a parser: one byte of look-ahead, a line counter and optional zlib layers.
#pragma once

#include <memory>
#include <vector>

#include "core/non_copyable.h"
#include "io/base.h"

namespace Vyn::IO {
class ZlibCompressed;
}

namespace Vyn::DataFile {

class Input: private NonCopyable
{
private:
	IO::Base* in;
	std::vector<std::unique_ptr<IO::ZlibCompressed>> compressed;  // oldest first
	unsigned line = 1;
	int next = -1;

public:
	// The stream is not owned and must outlive the input.
	explicit Input(IO::Base& stream);
	// Deletes the decompression layers newest first.
	~Input();

	// The next byte as 0 to 255, or -1 at the end; a line feed counts a line.
	int get()
	{
		int c = next;
		next = -1;
		if(c<0)
			c = in->get();
		if(c=='\n')
			++line;
		return c;
	}

	// The next byte without consuming it, or -1.
	int peek()
	{
		if(next<0)
			next = in->get();
		return next;
	}

	// Whether more bytes may follow.
	explicit operator bool() const { return next>=0 || !in->eof(); }
	unsigned get_line_number() const { return line; }

	// Reads everything after the pending byte through a new zlib inflating layer.
	void set_decompress();
};

} // namespace Vyn::DataFile
