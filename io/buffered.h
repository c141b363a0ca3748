// A layer that reads ahead from and collects writes for another stream in one buffer.
#pragma once

#include <sigc++/trackable.h>
#include "io/base.h"

namespace Vyn::IO {

// Takes the lower stream's mode and makes no access check of its own; the
// lower stream must outlive the layer.
class Buffered: public Base, public sigc::trackable
{
private:
	Base& below;
	unsigned buf_size;
	char* buf;
	char* begin;
	char* end;
	Mode cur_op = MODE_NONE;

public:
	Buffered(Base& lower, unsigned size);
	// Writes out collected bytes; errors are dropped.
	~Buffered() override;

	void set_block(bool) override;
	void set_inherit(bool) override;

	unsigned write(const char* data, unsigned size) override;
	unsigned read(char* data, unsigned size) override;
	unsigned put(char byte) override;
	bool getline(std::string& line) override;
	// A held byte costs no call.
	int get() override
	{
		if(cur_op==MODE_READ && begin<end)
			return static_cast<unsigned char>(*begin++);
		return get_unbuffered();
	}
	const Handle& get_handle(Mode) override;

	// Writes out collected bytes (std::runtime_error "Couldn't flush all data"
	// when the lower stream takes fewer) or drops bytes read ahead.
	void flush();
	unsigned get_current_size() const { return end-begin; }

private:
	void set_op(Mode op);
	int read_one();
	int get_unbuffered();
};

} // namespace Vyn::IO
