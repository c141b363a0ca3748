// Reads the byte code of a Regex back from its listing, for tests.
#pragma once

#include <sstream>
#include <string>

#include "strings/regex.h"

namespace Vyn::Test {

inline std::string listed_code(const Regex& regex)
{
	std::istringstream listing(regex.dump_code());
	std::string code;
	for(std::string line; std::getline(listing, line); )
	{
		// Instruction lines start with the offset and a colon; a long one continues on a line of its own.
		const std::string::size_type colon = line.find(':');
		if(colon==std::string::npos || line.find_first_not_of(" 0123456789")!=colon)
			continue;
		std::istringstream fields(line.substr(colon+1, line.find("  ", colon)-colon-1));
		for(std::string byte; fields>>byte; )
			code += static_cast<char>(std::stoi(byte, nullptr, 16));
	}
	return code;
}

} // namespace Vyn::Test
