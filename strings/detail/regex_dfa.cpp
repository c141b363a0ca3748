// Deterministic automata over the resume states of regular-expression byte code, built as texts need them.
#include "strings/detail/regex_dfa.h"

#include <unordered_set>
#include <utility>

namespace Vyn::Detail {

namespace {

// Bounds the memory of both automata of one pattern, in bytes, with an allowance for
// what keeping each state costs beside its transitions and its set.
constexpr std::size_t table_budget = 8<<20;
constexpr std::size_t state_overhead = 128;

enum : unsigned char
{
	ACCEPTS_HERE = 1,   // the match can end where the state stands
	ACCEPTS_AT_END = 2  // it can end there when that is the end of the text
};

enum : unsigned char { UNKNOWN, NO_START, STARTS };

} // namespace

RegexDfa::RegexDfa(std::shared_ptr<const RegexProgram> program_):
	program(std::move(program_)),
	resume_states(program->closures.size()),
	words((program->closures.size()+63)/64)
{
	find_byte_classes();
	reset();
}

// Bytes that every consuming test treats alike share a class.
void RegexDfa::find_byte_classes()
{
	unsigned classes = 1;
	std::unordered_set<std::uint32_t> split_by;
	for(const auto& contexts: program->closures)
		for(const RegexProgram::Closure& closure: contexts)
			for(const RegexProgram::Test& test: closure.tests)
				if(split_by.insert(test.pc).second)
					classes = split_classes(test.pc);
	class_byte.assign(classes, 0);
	for(unsigned c=256; c-->0; )
		class_byte[byte_class[c]] = static_cast<unsigned char>(c);
}

// Splits every class by whether the test at pc accepts its bytes; returns the number of classes.
unsigned RegexDfa::split_classes(std::uint32_t pc)
{
	std::array<int, 512> split;
	split.fill(-1);
	unsigned count = 0;
	for(unsigned c=0; c<256; ++c)
	{
		int& target = split[2*byte_class[c]+program->accepts(pc, static_cast<unsigned char>(c))];
		if(target<0)
			target = static_cast<int>(count++);
		byte_class[c] = static_cast<unsigned char>(target);
	}
	return count;
}

void RegexDfa::reset()
{
	forward = {};
	backward = {};
	begin_starts.clear();
	budget_used = 0;
	StateSet start(words, 0);
	add(start, 0);
	forward_begin = add_forward(start, RegexProgram::AT_BEGIN);
	forward_inside = add_forward(start, RegexProgram::INSIDE);
	forward_dead = add_forward(StateSet(words, 0), RegexProgram::INSIDE);
	StateSet at_end(words, 0);
	for(std::uint32_t state=0; state<resume_states; ++state)
		if(program->closures[state][RegexProgram::AT_END].matches)
			add(at_end, state);
	backward_end = add_backward(at_end);
}

bool RegexDfa::leftmost_start(const std::string& text, Offset& start)
{
	const std::lock_guard lock(mutex);
	start = none;
	if(text.empty())
		return true;
	if(program->first.none())
	{
		// Only offset 0 can start a match: going forward stops where its threads die.
		Offset end;
		if(!forward_end(text, 0, end))
			return false;
		start = (end==none ? none : 0);
		return true;
	}
	const std::size_t classes = class_byte.size();
	std::uint32_t state = backward_end;
	for(Offset at=text.size()-1; at>0; --at)
	{
		const unsigned char c = text[at];
		const std::uint32_t known = backward.next[state*classes+byte_class[c]];
		state = (known!=unknown ? known : backward_step(state, c));
		if(state==unknown)
			return false;
		if(backward.accepting[state] && program->first[c])
			start = at;
	}
	if(starts_at_begin(state, text[0]))
		start = 0;
	return true;
}

bool RegexDfa::longest_end(const std::string& text, Offset start, Offset& end)
{
	const std::lock_guard lock(mutex);
	return forward_end(text, start, end);
}

bool RegexDfa::forward_end(const std::string& text, Offset start, Offset& end)
{
	end = none;
	const std::size_t classes = class_byte.size();
	std::uint32_t state = (start==0 ? forward_begin : forward_inside);
	for(Offset at=start; ; ++at)
	{
		if(at==text.size())
		{
			if(forward.accepting[state]&ACCEPTS_AT_END)
				end = at;
			return true;
		}
		if(forward.accepting[state]&ACCEPTS_HERE)
			end = at;
		const unsigned char c = text[at];
		const std::uint32_t known = forward.next[state*classes+byte_class[c]];
		state = (known!=unknown ? known : forward_step(state, c));
		if(state==unknown)
			return false;
		if(state==forward_dead)
			return true;
	}
}

std::uint32_t RegexDfa::intern(Automaton& automaton, const StateSet& set, RegexProgram::Context context, bool accepting)
{
	std::string key(reinterpret_cast<const char*>(set.data()), words*sizeof(std::uint64_t));
	key += static_cast<char>(context);
	const auto [found, added] = automaton.index.try_emplace(std::move(key), automaton.sets.size());
	if(added)
	{
		automaton.sets.push_back(set);
		automaton.next.resize(automaton.next.size()+class_byte.size(), unknown);
		automaton.accepting.push_back(accepting);
		budget_used += class_byte.size()*(sizeof(std::uint32_t)+1)+2*words*sizeof(std::uint64_t)+state_overhead;
	}
	return found->second;
}

std::uint32_t RegexDfa::add_forward(const StateSet& set, RegexProgram::Context context)
{
	unsigned char accepting = 0;
	for(std::uint32_t state=0; state<resume_states; ++state)
		if(has(set, state))
		{
			if(program->closures[state][context].matches)
				accepting |= ACCEPTS_HERE;
			if(program->closures[state][RegexProgram::AT_END].matches)
				accepting |= ACCEPTS_AT_END;
		}
	const std::uint32_t index = intern(forward, set, context, false);
	forward.accepting[index] = accepting;
	return index;
}

std::uint32_t RegexDfa::add_backward(const StateSet& set)
{
	const std::uint32_t index = intern(backward, set, RegexProgram::INSIDE, has(set, 0));
	begin_starts.resize(backward.next.size(), UNKNOWN);
	return index;
}

// Finds the states that threads of the state reach by consuming c inside the text.
std::uint32_t RegexDfa::forward_step(std::uint32_t state, unsigned char c)
{
	if(over_budget())
	{
		reset();
		return unknown;
	}
	const StateSet& from = forward.sets[state];
	const auto context = (state==forward_begin ? RegexProgram::AT_BEGIN : RegexProgram::INSIDE);
	StateSet reached(words, 0);
	for(std::uint32_t resume=0; resume<resume_states; ++resume)
		if(has(from, resume))
			for(const RegexProgram::Test& test: program->closures[resume][context].tests)
				if(program->accepts(test.pc, c)!=test.negate && test.next!=RegexProgram::no_state)
					add(reached, test.next);
	const std::uint32_t result = add_forward(reached, RegexProgram::INSIDE);
	forward.next[state*class_byte.size()+byte_class[c]] = result;
	return result;
}

// Finds the states from which c inside the text, then the text after it, complete a match.
std::uint32_t RegexDfa::backward_step(std::uint32_t state, unsigned char c)
{
	if(over_budget())
	{
		reset();
		return unknown;
	}
	StateSet completing(words, 0);
	for(std::uint32_t resume=0; resume<resume_states; ++resume)
		if(completes(resume, RegexProgram::INSIDE, c, backward.sets[state]))
			add(completing, resume);
	const std::uint32_t result = add_backward(completing);
	backward.next[state*class_byte.size()+byte_class[c]] = result;
	return result;
}

// Whether a match starts at the beginning of the text, given its first byte and the backward state after it.
bool RegexDfa::starts_at_begin(std::uint32_t state, unsigned char c)
{
	unsigned char& known = begin_starts[state*class_byte.size()+byte_class[c]];
	if(known==UNKNOWN)
		known = (completes(0, RegexProgram::AT_BEGIN, c, backward.sets[state]) ? STARTS : NO_START);
	return known==STARTS;
}

// Whether a thread at the resume state matches here, or consumes c into a state of later.
bool RegexDfa::completes(std::uint32_t resume_state, RegexProgram::Context context, unsigned char c, const StateSet& later) const
{
	const RegexProgram::Closure& closure = program->closures[resume_state][context];
	if(closure.matches)
		return true;
	for(const RegexProgram::Test& test: closure.tests)
		if(program->accepts(test.pc, c)!=test.negate && test.next!=RegexProgram::no_state && has(later, test.next))
			return true;
	return false;
}

bool RegexDfa::over_budget() const
{
	return budget_used>table_budget;
}

} // namespace Vyn::Detail
