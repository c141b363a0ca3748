// Held bytes in front of a stream.
#include "datafile/detail/prefixed_stream.h"

#include <algorithm>
#include <stdexcept>

namespace Vyn::DataFile::Detail {

PrefixedStream::PrefixedStream(const std::string& bytes, IO::Base& r):
	held(bytes),
	rest(r)
{
	// The mode is read-only, so write's check against MODE_WRITE fails.
	mode = IO::MODE_READ;
}

void PrefixedStream::set_block(bool)
{
	throw std::logic_error("PrefixedStream::set_block");
}

void PrefixedStream::set_inherit(bool)
{
	throw std::logic_error("PrefixedStream::set_inherit");
}

const IO::Handle& PrefixedStream::get_handle(IO::Mode)
{
	throw std::logic_error("PrefixedStream::get_handle");
}

unsigned PrefixedStream::write(const char*, unsigned)
{
	check_access(IO::MODE_WRITE);
	return 0;
}

unsigned PrefixedStream::read(char* data, unsigned size)
{
	// Held bytes come first and one read never mixes the two sources: with 3 held bytes left and
	// 10 asked for it returns 3, and the next call reads the other stream.
	if(pos<held.size())
	{
		unsigned count = std::min<std::string::size_type>(size, held.size()-pos);
		std::copy_n(held.data()+pos, count, data);
		pos += count;
		return count;
	}

	unsigned count = rest.read(data, size);
	// Only a zero-byte read at the other stream's end marks this stream as ended; a short read
	// does not.
	if(count==0 && rest.eof())
		set_eof();
	return count;
}

} // namespace Vyn::DataFile::Detail
