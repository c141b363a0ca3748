#include "gl/detail/info_log.h"

#include <algorithm>
#include <vector>

namespace Vyn::GL::Detail {

std::string read_info_log(unsigned object, int length, PFNGLGETSHADERINFOLOGPROC get_log)
{
	// A negative length counts as 0, so the buffer is at least one byte.
	length = std::max(length, 0);
	// One extra byte for the terminating NUL that the GL writes.
	std::vector<char> log(length+1);
	int written = 0;
	get_log(object, length+1, &written, log.data());
	// Clamping the reported count keeps the copy inside the buffer; for length 0 the result is
	// empty.
	return std::string(log.data(), std::clamp(written, 0, length));
}

} // namespace Vyn::GL::Detail
