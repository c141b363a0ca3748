// Static facts about compiled regular-expression byte code, found once per pattern.
#pragma once

#include <bitset>
#include <string>
#include <vector>

namespace Vyn::Detail {

class RegexProgram
{
public:
	using Offset = std::string::size_type;

	enum : unsigned char
	{
		MERGE = 1,      // threads may meet here: jump targets and resume points after consuming tests
		LOOP_HEAD = 2   // the target of a back jump, the first byte of a loop body
	};

	std::vector<unsigned char> flags;  // per code position, one past the end included
	std::bitset<256> first;            // bytes with which a match can start after offset 0
	bool first_any = false;            // a match may start anywhere
	int first_single = -1;             // the one byte of first, when there is exactly one

	explicit RegexProgram(const std::string& code);

private:
	void mark_meeting_points(const std::string& code);
	void find_first_bytes(const std::string& code);
	void add_first(const std::string& code, Offset pc, bool negate);
};

} // namespace Vyn::Detail
