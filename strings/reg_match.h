// The groups of one regular-expression match, with copies of their texts.
#pragma once

#include <string>
#include <vector>

namespace Vyn {

class RegMatch
{
public:
	struct Group
	{
		bool match = false;                  // true when the group took part in the match
		std::string::size_type begin = 0;    // offsets in the whole text, set only when match is true
		std::string::size_type end = 0;
		std::string::size_type length = 0;
		std::string str;
	};

private:
	std::vector<Group> groups;

public:
	// A match that found nothing.
	RegMatch() = default;

	// Copies the records and, for every group that took part, its length and text.
	RegMatch(const std::string& text, std::vector<Group> groups);

	// Group 0 is the whole match. Throws std::out_of_range "RegMatch::group" for an index
	// at or past the number of groups, and for any index of an empty match.
	const Group& group(unsigned index) const;

	bool empty() const { return groups.empty(); }
};

} // namespace Vyn
