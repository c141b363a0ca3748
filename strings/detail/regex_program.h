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
		LOOP_HEAD = 2   // the target of a back jump, the first byte of a loop body
	};

	std::vector<unsigned char> flags;  // per code position, one past the end included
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

private:
	std::vector<std::bitset<256>> accepted;  // the bytes that each consuming test accepts
	std::vector<unsigned> accept_index;      // per code position, its entry in accepted

	void tabulate_tests(const std::string& code);
	void tabulate_closures(const std::string& code, unsigned group_count);
	bool find_closure(const std::string& code, unsigned group_count, Offset from, Context context, std::vector<unsigned>& visited, unsigned mark, Closure& closure) const;
	static std::bitset<256> accepted_by(const std::string& code, Offset pc);
	void mark_meeting_points(const std::string& code);
	void find_first_bytes(const std::string& code);
	void add_first(Offset pc, bool negate);
};

} // namespace Vyn::Detail
