// Static facts about compiled regular-expression byte code, found once per pattern.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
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
		LOOP_HEAD = 2,  // the target of a back jump, the first byte of a loop body
		JUMP_TARGET = 4
	};

	std::vector<unsigned char> flags;  // per code position, one past the end included
	std::vector<std::uint32_t> merge_index;  // per code position marked MERGE, its number among them
	std::uint32_t merge_points = 0;
	std::bitset<256> first;            // bytes with which a match can start after offset 0
	bool first_any = false;            // a match may start anywhere
	int first_single = -1;             // the one byte of first, when there is exactly one

	enum Context { AT_BEGIN, INSIDE, AT_END, CONTEXTS };  // where in the text a step is

	// A consuming test that a thread reaches without consuming anything.
	struct Test
	{
		std::uint32_t pc;
		std::uint32_t next;  // the resume state after it, or no_state when it ends the code
		bool negate;
	};

	// What a thread resuming at a state reaches in one context.
	struct Closure
	{
		std::vector<Test> tests;
		bool matches = false;  // it can end the whole match without consuming
	};

	static constexpr std::uint32_t no_state = 0xFFFFFFFFu;

	/* Resume states: the start of the code and the position after every consuming test.
	Their closures are tabulated unless there would be too many tests in them. */
	std::vector<std::uint32_t> resume_state;  // per code position, its state or no_state
	std::vector<std::array<Closure, CONTEXTS>> closures;

	RegexProgram(const std::string& code, unsigned group_count);

	// Whether the consuming test at pc accepts c, negation aside.
	bool accepts(Offset pc, unsigned char c) const { return accepted[accept_index[pc]][c]; }

	// Whether a match may start at this offset of the text.
	bool may_start(const std::string& text, Offset at) const
	{
		return at==0 || (at<text.size() && first[static_cast<unsigned char>(text[at])]);
	}

	// The first offset from from on where a match can start, or the text's length.
	Offset next_start(const std::string& text, Offset from) const;

	/* Whether a thread that stands at pc without negation, with c at its offset inside
	the text, can pass a consuming test or end the match; true where this is not known.
	Found for the start, the resume points and both ways on from every fork. */
	bool viable(Offset pc, unsigned char c) const
	{
		const std::uint32_t index = viable_index[pc];
		return index==always_viable || viable_bytes[index][c];
	}

private:
	std::vector<std::bitset<256>> accepted;  // the bytes that each consuming test accepts
	std::vector<unsigned> accept_index;      // per code position, its entry in accepted
	static constexpr std::uint32_t always_viable = 0xFFFFFFFFu;
	std::vector<std::uint32_t> viable_index;       // per code position, its entry in viable_bytes
	std::vector<std::bitset<256>> viable_bytes;

	void tabulate_tests(const std::string& code);
	void tabulate_closures(const std::string& code, unsigned group_count);
	bool find_closure(const std::string& code, unsigned group_count, Offset from, Context context, std::vector<unsigned>& visited, unsigned mark, Closure& closure) const;
	static std::bitset<256> accepted_by(const std::string& code, Offset pc);
	void mark_meeting_points(const std::string& code);
	void find_first_bytes(const std::string& code);
	void find_viable_bytes(const std::string& code, unsigned group_count);
	bool reachable_bytes(const std::string& code, unsigned group_count, Offset from, std::vector<unsigned>& visited, unsigned mark, std::size_t& work, std::bitset<256>& bytes) const;
	void add_first(Offset pc, bool negate);
};

} // namespace Vyn::Detail
