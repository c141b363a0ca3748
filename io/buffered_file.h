// A file read and written through an 8192-byte buffer, with a position of its own.
#pragma once

#include "io/buffered.h"
#include "io/file.h"

namespace Vyn::IO {

class BufferedFile: public Seekable
{
private:
	File file;
	Buffered buffer;
	FileOffset position = 0;

public:
	// Opens the file as File does.
	BufferedFile(const std::string& name, Mode mode = MODE_READ, CreateMode create = CREATE|TRUNCATE);

	// Changes the file's blocking mode.
	void set_block(bool blocking) override;
	void set_inherit(bool) override;

	unsigned write(const char* data, unsigned size) override;
	unsigned read(char* data, unsigned size) override;
	unsigned put(char byte) override;
	bool getline(std::string& line) override;
	int get() override
	{
		check_access(MODE_READ);
		int byte = buffer.get();
		if(byte!=-1)
			++position;
		return byte;
	}
	const Handle& get_handle(Mode) override;

	// FROM_CURRENT counts from this stream's position, not the file's.
	FileOffset seek(FileOffset offset, SeekType type) override;
	FileOffset tell() const override { return position; }
};

} // namespace Vyn::IO
