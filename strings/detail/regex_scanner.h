// Finds where the leftmost match of regular-expression byte code starts, without groups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "strings/detail/regex_program.h"

namespace Vyn::Detail {

/* Follows the set of code positions that threads can reach, each with the earliest
start from which it is reached, one pass over the text. Threads that meet are the same
for this purpose, so the work per character is bounded by the size of the code. */
class RegexScanner
{
public:
	using Offset = std::string::size_type;
	static constexpr Offset none = static_cast<Offset>(-1);

	RegexScanner(const std::string& code, const RegexProgram& program, unsigned group_count, const std::string& text);

	// The offset where the leftmost match starts, or none when nothing matches.
	Offset leftmost_start();

	// Where the longest match from start ends; start must be where a match starts.
	Offset longest_end(Offset start);

private:
	struct Entry
	{
		std::uint32_t state;  // the program's resume state when tabulated, else code position times two plus negation
		Offset start;
	};

	const std::string& code;
	const RegexProgram& program;
	const std::string& text;
	const unsigned group_count;
	const bool tabulated;  // the program has the closures of its states

	std::vector<Entry> current_list;
	std::vector<Entry> next_list;
	std::vector<Entry> pending;
	std::vector<std::uint32_t> visited;  // the step in which a state was last reached
	std::vector<std::uint32_t> queued;   // the step for which a resume state was last queued
	std::uint32_t step = 0;
	Offset match_start = none;
	Offset match_end = none;
	bool anchored = false;  // threads start only at the scan's first offset, and every end counts

	void scan(Offset from);
	void reach_end(Offset start, Offset at);
	void follow(Entry entry, Offset at);
	void follow_tabulated(Entry entry, Offset at);
	void advance(std::uint32_t state, Offset start, Offset at);
};

} // namespace Vyn::Detail
