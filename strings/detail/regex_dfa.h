// Deterministic automata over the resume states of regular-expression byte code, built as texts need them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "strings/detail/regex_program.h"

namespace Vyn::Detail {

/* Answers the group-free questions of matching with one table lookup per character.
A backward automaton tracks the states from which the rest of the text can complete a
match, so one pass from the end finds the leftmost start; a forward one tracks the
states reachable from a start, for the longest end. The states are found on demand and
kept for later texts; the tables are shared, so a lock guards every run. */
class RegexDfa
{
public:
	using Offset = std::string::size_type;
	static constexpr Offset none = static_cast<Offset>(-1);

	// The program must have its closures tabulated.
	explicit RegexDfa(std::shared_ptr<const RegexProgram> program);

	// Sets start to where the leftmost match starts, or none. False when the tables
	// outgrew their budget: then nothing is known and the tables start afresh.
	bool leftmost_start(const std::string& text, Offset& start);

	// Sets end to where the longest match from start ends; start must be where a match
	// starts. False as for leftmost_start.
	bool longest_end(const std::string& text, Offset start, Offset& end);

private:
	using StateSet = std::vector<std::uint64_t>;  // a bit per resume state
	static constexpr std::uint32_t unknown = 0xFFFFFFFFu;

	// One automaton: its states, their sets, and the transitions found so far.
	struct Automaton
	{
		std::vector<StateSet> sets;
		std::vector<std::uint32_t> next;  // per state and byte class, or unknown
		std::vector<unsigned char> accepting;
		std::unordered_map<std::string, std::uint32_t> index;  // set bytes and context -> state
	};

	const std::shared_ptr<const RegexProgram> program;
	const std::size_t resume_states;
	const std::size_t words;  // of a StateSet
	std::array<unsigned char, 256> byte_class{};
	std::vector<unsigned char> class_byte;  // a byte of every class
	std::mutex mutex;
	Automaton forward;
	Automaton backward;
	std::uint32_t forward_begin = 0;   // state 0 at the start of the text
	std::uint32_t forward_inside = 0;  // state 0 inside the text
	std::uint32_t forward_dead = 0;    // no thread left
	std::uint32_t backward_end = 0;    // the states that match at the end of the text
	std::vector<unsigned char> begin_starts;  // per backward state and byte class: whether a match starts at offset 0
	std::size_t budget_used = 0;

	void find_byte_classes();
	unsigned split_classes(std::uint32_t pc);
	void reset();
	std::uint32_t intern(Automaton& automaton, const StateSet& set, RegexProgram::Context context, bool accepting);
	std::uint32_t add_forward(const StateSet& set, RegexProgram::Context context);
	std::uint32_t add_backward(const StateSet& set);
	bool forward_end(const std::string& text, Offset start, Offset& end);
	std::uint32_t forward_step(std::uint32_t state, unsigned char c);
	std::uint32_t backward_step(std::uint32_t state, unsigned char c);
	bool starts_at_begin(std::uint32_t state, unsigned char c);
	bool completes(std::uint32_t resume_state, RegexProgram::Context context, unsigned char c, const StateSet& later) const;
	bool over_budget() const;

	static bool has(const StateSet& set, std::uint32_t state) { return set[state/64]>>(state%64)&1; }
	static void add(StateSet& set, std::uint32_t state) { set[state/64] |= std::uint64_t(1)<<(state%64); }
};

} // namespace Vyn::Detail
