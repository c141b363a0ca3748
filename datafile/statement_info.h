// The key of a binary statement code and the layout of its arguments in an ArgumentList.
#pragma once

#include <string>
#include <vector>

#include "datafile/action_key.h"

namespace Vyn::DataFile {

struct StatementInfo
{
	ActionKey key;
	unsigned args_size = 0;
	bool has_strings = false;           // an s or e slot
	std::vector<unsigned> arg_offsets;  // one per signature letter

	StatementInfo(): key(std::string(), std::string()) { }
	/* Slots follow in signature order: b a bool, i a long long, f a double, s and
	e a std::string, any other letter nothing. Each slot starts at the next
	offset aligned for its type. */
	StatementInfo(const std::string& keyword, const std::string& signature);
};

} // namespace Vyn::DataFile
