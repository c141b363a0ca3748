// The groups of one regular-expression match.
#include "strings/reg_match.h"

#include <stdexcept>
#include <utility>

namespace Vyn {

RegMatch::RegMatch(const std::string& text, std::vector<Group> groups_):
	groups(std::move(groups_))
{
	// Only groups that took part get their length and text. The rest keep zero length and an empty
	// str.
	for(Group& group: groups)
		if(group.match)
		{
			group.length = group.end-group.begin;
			group.str = text.substr(group.begin, group.length);
		}
}

const RegMatch::Group& RegMatch::group(unsigned index) const
{
	if(index>=groups.size())
		throw std::out_of_range("RegMatch::group");
	return groups[index];
}

} // namespace Vyn
