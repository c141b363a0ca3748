// The byte reader under a parser: look-ahead, a line counter and optional zlib layers.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "core/non_copyable.h"
#include "io/base.h"

namespace Vyn::DataFile {

/* Reads the stream in blocks. Only bytes handed out by get count towards the
line number. After set_decompress a byte that peek has shown is still given as
it was read; every later byte comes through zlib. */
class Input: private NonCopyable
{
private:
	IO::Base* in;
	std::vector<std::unique_ptr<IO::Base>> layers;  // oldest first
	unsigned line = 1;
	bool peeked = false;
	unsigned pos = 0;
	unsigned end = 0;
	std::array<char, 4096> buffer;

public:
	// The stream is not owned and must outlive the input.
	explicit Input(IO::Base& stream);
	// Deletes the layers it made, newest first.
	~Input();

	// The next byte as 0 to 255, or -1 at the end; a line feed counts a line.
	int get()
	{
		if(pos==end && !fill())
			return -1;
		peeked = false;
		unsigned char c = buffer[pos++];
		if(c=='\n')
			++line;
		return c;
	}

	// Up to count bytes into dest, fewer only at the end; returns how many. Line feeds count lines.
	unsigned read(char* dest, unsigned count)
	{
		if(count>end-pos)
			return read_blocks(dest, count);
		const char* from = &buffer[pos];
		for(unsigned i = 0; i<count; ++i)
			if((dest[i] = from[i])=='\n')
				++line;
		pos += count;
		if(count)
			peeked = false;
		return count;
	}

	// The next byte without consuming it, or -1.
	int peek()
	{
		if(pos==end && !fill())
			return -1;
		peeked = true;
		return static_cast<unsigned char>(buffer[pos]);
	}

	// The bytes left in the current block, reading the next block when none are left; empty at the end.
	std::string_view block()
	{
		if(pos==end)
			fill();
		return std::string_view(&buffer[pos], end-pos);
	}

	// Consumes the first count bytes of block(), as count calls of get would.
	void advance(unsigned count)
	{
		const char* from = &buffer[pos];
		for(unsigned i = 0; i<count; ++i)
			if(from[i]=='\n')
				++line;
		pos += count;
		if(count)
			peeked = false;
	}

	// Whether more bytes may follow.
	explicit operator bool() const { return pos<end || !in->eof(); }
	unsigned get_line_number() const { return line; }

	// Reads everything after a peeked byte through a new zlib inflating layer.
	void set_decompress();

private:
	bool fill();
	unsigned read_blocks(char* dest, unsigned count);
};

} // namespace Vyn::DataFile
