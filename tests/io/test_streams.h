// A scriptable lower stream for testing layers: counts calls, can take short writes.
#pragma once

#include <string>
#include "io/seekable.h"

namespace Vyn::IO::Test {

// Stands in for a seekable lower stream over an in-memory string and counts the calls made on it,
// so tests can check how a layer above uses it.
class ScriptedStream: public Seekable
{
public:
	std::string data;
	FileOffset pos = 0;
	unsigned reads = 0;
	unsigned writes = 0;
	// Caps the bytes each write accepts, so tests can provoke short writes; the default accepts
	// everything.
	unsigned write_limit = ~0u;
	// Reads return 0 without the end being reached.
	bool starved = false;

	explicit ScriptedStream(Mode m = MODE_READ_WRITE, std::string content = {}):
		data(std::move(content))
	{
		mode = m;
	}

	void set_block(bool) override { }
	void set_inherit(bool) override { }
	const Handle& get_handle(Mode) override { return handle; }

	unsigned write(const char* bytes, unsigned size) override
	{
		check_access(MODE_WRITE);
		++writes;
		unsigned count = std::min(size, write_limit);
		// Overwrites from pos onward and grows the string when the write runs past its end.
		data.replace(pos, count, bytes, count);
		pos += count;
		return count;
	}

	unsigned read(char* bytes, unsigned size) override
	{
		check_access(MODE_READ);
		++reads;
		if(starved)
			return 0;
		unsigned count = std::min<std::size_t>(size, data.size()-pos);
		data.copy(bytes, count, pos);
		pos += count;
		// Only a real empty read at the end sets eof; a starved read returns 0 earlier and leaves
		// it clear.
		if(count==0)
			set_eof();
		return count;
	}

	FileOffset seek(FileOffset offset, SeekType type) override
	{
		// The flush signal goes out before pos moves, so a layer above pushes out pending data at
		// the old position.
		signal_flush_needed.emit();
		// For example, seek(2, FROM_CURRENT) at pos 5 gives 7; anything other than FROM_CURRENT or
		// FROM_END takes offset as absolute.
		pos = offset+(type==FROM_CURRENT ? pos : type==FROM_END ? data.size() : 0);
		eof_flag = false;
		return pos;
	}

	FileOffset tell() const override { return pos; }

private:
	Handle handle;
};

} // namespace Vyn::IO::Test
