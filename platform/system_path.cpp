// The system form of an engine path name.
#include "platform/system_path.h"

namespace Vyn::Platform {

bool starts_with_drive(const std::string& path)
{
	if(path.size()<2 || path[1]!=':' || (path.size()>2 && path[2]!='\\' && path[2]!='/'))
		return false;
	const char letter = path[0];
	return (letter>='A' && letter<='Z') || (letter>='a' && letter<='z');
}

std::string posix_path(const std::string& path)
{
	std::string result = path;
	for(char& c: result)
		if(c=='\\')
			c = '/';
	return result;
}

} // namespace Vyn::Platform
