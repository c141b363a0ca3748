// A read-only stream that gives some held bytes first, then the bytes of another stream.
#pragma once

#include <string>

#include "io/base.h"

namespace Vyn::DataFile::Detail {

class PrefixedStream: public IO::Base
{
private:
	std::string held;
	std::string::size_type pos = 0;
	IO::Base& rest;

public:
	// The other stream is not owned and must outlive this one.
	PrefixedStream(const std::string& bytes, IO::Base& rest);

	// Throw std::logic_error: there is no handle.
	void set_block(bool) override;
	void set_inherit(bool) override;
	const IO::Handle& get_handle(IO::Mode) override;

	// Throws IO::invalid_access.
	unsigned write(const char* data, unsigned size) override;
	unsigned read(char* data, unsigned size) override;
};

} // namespace Vyn::DataFile::Detail
