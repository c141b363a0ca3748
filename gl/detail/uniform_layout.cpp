/*
 * Builds the texts describing uniform layouts, hashes them, and spreads block binding points over
 * a table by hash. Equal layouts give equal texts, equal hashes and, when the points are free, the
 * same starting point.
 */
#include "gl/detail/uniform_layout.h"

#include <stdexcept>

#include "core/hash.h"
#include "strings/format.h"

namespace Vyn::GL::Detail {

std::string block_layout_text(const std::vector<const Program::UniformInfo*>& members)
{
	std::string text;
	for(const Program::UniformInfo* member: members)
		text += format("%d:%s:%x:%d\n", static_cast<unsigned>(member->location), member->name, member->type, member->size);
	return text;
}

std::string program_layout_text(const Program::UniformBlockMap& blocks)
{
	std::string text;
	for(const auto& entry: blocks)
		text += format("%d:%x\n", entry.second.bind_point, entry.second.layout_hash);
	return text;
}

std::uint32_t layout_hash(const std::string& text)
{
	// The full 32 bits of the hash are kept, and take_bind_point reduces them modulo the point
	// count.
	return hash32(text.data(), text.size(), 32);
}

unsigned take_bind_point(std::uint32_t layout_hash, std::vector<bool>& taken)
{
	const std::size_t count = taken.size();
	// With no points there is no table to probe.
	if(count==0)
		throw std::logic_error("Program::link");
	// Linear probing: with 8 points a hash of 13 starts at 5, and if 5 is taken moves to 6.
	std::size_t point = layout_hash%count;
	// A full table would make the probe go round for ever.
	for(std::size_t tries = 0; taken[point]; ++tries)
	{
		// Stops after every point has been looked at once: with 1 point already taken it throws at
		// once.
		if(tries+1>=count)
			throw std::logic_error("Program::link");
		point = (point+1)%count;
	}
	taken[point] = true;
	return point;
}

} // namespace Vyn::GL::Detail
