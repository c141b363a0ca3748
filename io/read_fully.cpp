// Repeated reads for streams that deliver less than asked before their end.
#include "io/read_fully.h"

#include <algorithm>
#include <climits>
#include "io/base.h"

namespace Vyn::IO {

std::size_t read_fully(Base& stream, void* data, std::size_t size)
{
	char* bytes = static_cast<char*>(data);
	std::size_t done = 0;
	while(done<size)
	{
		unsigned count = stream.read(bytes+done, std::min<std::size_t>(size-done, UINT_MAX));
		if(!count)
			break;
		done += count;
	}
	return done;
}

} // namespace Vyn::IO
