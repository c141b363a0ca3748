// Error texts from strerror_r.
#include "platform/error_text.h"

#include <cerrno>
#include <cstring>

namespace Vyn::Platform {

int last_error()
{
	return errno;
}

std::string error_text(int code)
{
	// strerror_r invents "Unknown error N" for codes it does not know; only
	// codes with a symbolic name have a text of their own.
	if(!strerrorname_np(code))
		return std::string();
	char buffer[1024];
	std::string text = strerror_r(code, buffer, sizeof(buffer));
	while(!text.empty() && (text.back()=='\n' || text.back()=='\r'))
		text.pop_back();
	return text;
}

} // namespace Vyn::Platform
