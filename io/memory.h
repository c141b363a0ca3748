// A seekable stream over a block of memory that the caller owns.
#pragma once

#include <cstddef>
#include "io/seekable.h"

namespace Vyn::IO {

// Reads and writes the block in place; it never grows and must outlive the stream.
class Memory: public Seekable
{
private:
	char* begin;
	char* end;
	char* pos;

public:
	Memory(char* data, std::size_t size, Mode mode);
	Memory(char* data_begin, char* data_end, Mode mode);
	Memory(const char* data, std::size_t size);
	Memory(const char* data_begin, const char* data_end);

private:
	void init(char* data_begin, char* data_end, Mode mode);

public:
	void set_block(bool) override;
	void set_inherit(bool) override;

	unsigned write(const char* data, unsigned size) override;
	unsigned read(char* data, unsigned size) override;
	unsigned put(char byte) override;
	// At the end: false with the line left as it was.
	bool getline(std::string& line) override;
	int get() override;
	const Handle& get_handle(Mode) override;

	// Emits signal_flush_needed before moving.  Throws bad_seek outside the
	// block, std::invalid_argument "Memory::seek" for an unknown type.
	FileOffset seek(FileOffset offset, SeekType type) override;
	FileOffset tell() const override;
};

} // namespace Vyn::IO
