// A layer that inflates what it reads from, or deflates what it writes to, another stream (zlib format).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <sigc++/trackable.h>
#include "io/base.h"

struct z_stream_s;

namespace Vyn::IO {

// "<operation>: <zlib's message for the code>".
class zlib_error: public std::runtime_error
{
public:
	zlib_error(const std::string& operation, int code);

	int code() const { return error_code; }

private:
	int error_code;
};

// Works in exactly one direction; the lower stream must outlive the layer.
class ZlibCompressed: public Base, public sigc::trackable
{
private:
	Base& below;
	unsigned buffer_size = 1024;
	std::unique_ptr<unsigned char[]> in_buffer;
	std::unique_ptr<unsigned char[]> out_buffer;
	bool stream_end = false;
	std::unique_ptr<z_stream_s> stream;

public:
	// The mode is the requested one limited to the lower stream's; it must be
	// exactly MODE_READ or MODE_WRITE, else invalid_access(requested).
	ZlibCompressed(Base& lower, Mode mode, int level = 9);
	// The lower stream's mode; invalid_access with it unless it is exactly
	// reading or writing.
	explicit ZlibCompressed(Base& lower, int level = 9);
	// In write mode finishes the compressed stream first.
	~ZlibCompressed() override;

	void set_block(bool) override;
	void set_inherit(bool) override;

	unsigned write(const char* data, unsigned size) override;
	// Throws zlib_error "inflate" for damaged data and for data that ends
	// before the compressed stream does.
	unsigned read(char* data, unsigned size) override;
	const Handle& get_handle(Mode) override;

	// Pushes everything written so far to the lower stream as a sync-flushed
	// block; nothing in read mode.
	void flush();

private:
	void init(int level);
	bool compress_data(int flush_mode);
	unsigned held_output() const;
	unsigned write_output();
	void finish();
	unsigned take_input(const char* data, unsigned size);
	void deflate_pending();
	unsigned deliver(char* data, unsigned size);
	bool inflate_pending();
	bool refill();
};

} // namespace Vyn::IO
