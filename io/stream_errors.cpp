// Messages of the stream exceptions.
#include "io/stream_errors.h"

#include "strings/format.h"

namespace Vyn::IO {

namespace {

const char* access_text(Mode mode)
{
	// Only the three exact values get a word; any combination with other bits, such as
	// MODE_READ|MODE_APPEND, reads "generic".
	switch(mode)
	{
	case MODE_READ: return "read";
	case MODE_WRITE: return "write";
	case MODE_READ_WRITE: return "read-write";
	default: return "generic";
	}
}

std::string seek_text(FileOffset offset, SeekType type)
{
	// Offset -5 from the current position gives "CUR-5", 12 from the end "END+12", and 7 from the
	// start just "7".
	switch(type)
	{
	case FROM_BEGIN: return format("%d", offset);
	case FROM_CURRENT: return format("CUR%+d", offset);
	case FROM_END: return format("END%+d", offset);
	default: return format("SeekType(%d)", static_cast<int>(type));
	}
}

} // namespace

invalid_access::invalid_access(Mode mode):
	std::logic_error(access_text(mode))
{ }

bad_seek::bad_seek(FileOffset offset, SeekType type):
	std::runtime_error(seek_text(offset, type))
{ }

} // namespace Vyn::IO
