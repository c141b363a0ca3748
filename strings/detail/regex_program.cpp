// Static facts about compiled regular-expression byte code, found once per pattern.
#include "strings/detail/regex_program.h"

#include <cstring>
#include <utility>

#include "strings/detail/regex_opcodes.h"

namespace Vyn::Detail {

namespace {

// Beyond this many tests in all closures, the scanner finds closures as it goes.
constexpr std::size_t closure_budget = 1<<16;

using Offset = RegexProgram::Offset;

enum class Step { GO_ON, STOP, FAIL };

/* Follows the instructions that consume nothing from the position from, each position
and negation once per mark. The visitor decides at the end of group 0 and at anchors,
takes every consuming test reached, and may give up before any step. False when the
code is malformed or the visitor failed the walk. */
template<typename Visitor>
bool walk_closure(const std::string& code, unsigned group_count, Offset from,
	std::vector<unsigned>& visited, unsigned mark, Visitor& visitor)
{
	std::vector<std::pair<Offset, bool>> pending{{from, false}};
	while(!pending.empty())
	{
		auto [pc, negate] = pending.back();
		pending.pop_back();
		while(pc<code.size() && visited[2*pc+negate]!=mark)
		{
			if(!visitor.may_step())
				return false;
			visited[2*pc+negate] = mark;
			const unsigned char op = code[pc];
			const unsigned size = regex_instruction_size(op);
			if(size==0 || pc+size>code.size())
				return false;
			Offset next = pc+size;
			Step step = Step::GO_ON;
			if(op==OP_JUMP)
				next = jump_target(code, pc);
			else if(op==OP_ND_JUMP)
			{
				if(jump_target(code, pc)!=std::string::npos)
					pending.push_back({jump_target(code, pc), false});
			}
			else if(op==OP_GROUP_BEGIN || op==OP_GROUP_END)
			{
				const unsigned group = read_u16(code, pc+1);
				if(group>=group_count)
					break;
				if(op==OP_GROUP_END && group==0)
					step = visitor.at_match_end();
			}
			else if(op==OP_NEGATE)
			{
				pc = next;
				negate = true;
				continue;
			}
			else if(op==OP_MATCH_BEGIN || op==OP_MATCH_END)
			{
				step = visitor.at_anchor(op, negate);
				negate = false;
			}
			else
			{
				visitor.at_test(pc, next, negate);
				step = Step::STOP;
			}
			if(step==Step::FAIL)
				return false;
			if(step==Step::STOP || next==std::string::npos)
				break;
			pc = next;
		}
	}
	return true;
}

}

RegexProgram::RegexProgram(const std::string& code, unsigned group_count):
	flags(code.size()+1),
	merge_index(code.size()+1),
	resume_state(code.size()+1, no_state),
	accept_index(code.size()+1),
	viable_index(code.size()+1, always_viable)
{
	tabulate_tests(code);
	tabulate_closures(code, group_count);
	mark_meeting_points(code);
	find_first_bytes(code);
	find_viable_bytes(code, group_count);
}

// Marks where threads can meet: jump targets and the resume points after consuming tests.
void RegexProgram::mark_meeting_points(const std::string& code)
{
	for(Offset pc=0; pc<code.size(); )
	{
		const unsigned char op = code[pc];
		const unsigned size = regex_instruction_size(op);
		if(size==0 || pc+size>code.size())
			break;
		if(op==OP_JUMP || op==OP_ND_JUMP)
		{
			const Offset target = jump_target(code, pc);
			if(target!=std::string::npos)
			{
				flags[target] |= MERGE|JUMP_TARGET;
				if(op==OP_ND_JUMP && target<pc)
					flags[target] |= LOOP_HEAD;
			}
		}
		if(consumes(op))
			flags[pc+size] |= MERGE;
		pc += size;
	}
	for(Offset pc=0; pc<=code.size(); ++pc)
		if(flags[pc]&MERGE)
			merge_index[pc] = merge_points++;
}

/* The bytes that the first consuming test of a match can accept when the match starts
inside the text after offset 0, where both anchors fail. A match that can end without
consuming anything may start anywhere. */
void RegexProgram::find_first_bytes(const std::string& code)
{
	std::vector<bool> seen(2*(code.size()+1));
	std::vector<std::pair<Offset, bool>> pending{{0, false}};
	while(!pending.empty() && !first_any)
	{
		auto [pc, negate] = pending.back();
		pending.pop_back();
		if(pc>=code.size() || seen[2*pc+negate])
			continue;
		seen[2*pc+negate] = true;
		const unsigned char op = code[pc];
		const unsigned size = regex_instruction_size(op);
		if(size==0 || pc+size>code.size())
			first_any = true;
		else if(op==OP_JUMP || op==OP_ND_JUMP)
		{
			// A forked thread starts without negation.
			const Offset target = jump_target(code, pc);
			if(target!=std::string::npos)
				pending.push_back({target, op==OP_JUMP && negate});
			if(op==OP_ND_JUMP)
				pending.push_back({pc+size, negate});
		}
		else if(op==OP_GROUP_END && read_u16(code, pc+1)==0)
			first_any = true;
		else if(op==OP_NEGATE)
			pending.push_back({pc+size, true});
		else if(op==OP_MATCH_BEGIN || op==OP_MATCH_END)
		{
			if(negate)
				pending.push_back({pc+size, false});
		}
		else if(consumes(op))
			add_first(pc, negate);
		else
			pending.push_back({pc+size, negate});
	}

	if(first_any)
		first.set();
	if(first.count()==1)
		while(!first[++first_single]) { }
}

RegexProgram::Offset RegexProgram::next_start(const std::string& text, Offset from) const
{
	if(from>=text.size() || first_any)
		return from;
	if(first.none())
		return text.size();
	if(first_single>=0)
	{
		const void* found_at = std::memchr(text.data()+from, first_single, text.size()-from);
		return found_at ? static_cast<const char*>(found_at)-text.data() : text.size();
	}
	while(from<text.size() && !may_start(text, from))
		++from;
	return from;
}

void RegexProgram::find_viable_bytes(const std::string& code, unsigned group_count)
{
	std::vector<Offset> points{0};
	for(Offset pc=0; pc<code.size(); )
	{
		const unsigned char op = code[pc];
		const unsigned size = regex_instruction_size(op);
		if(size==0 || pc+size>code.size())
			return;
		if(consumes(op) || op==OP_ND_JUMP)
			points.push_back(pc+size);
		if(op==OP_ND_JUMP && jump_target(code, pc)!=std::string::npos)
			points.push_back(jump_target(code, pc));
		pc += size;
	}

	std::vector<unsigned> visited(2*(code.size()+1), 0);
	unsigned mark = 0;
	std::size_t work = 0;
	for(const Offset point: points)
	{
		if(point>=code.size() || viable_index[point]!=always_viable)
			continue;
		std::bitset<256> bytes;
		if(!reachable_bytes(code, group_count, point, visited, ++mark, work, bytes))
		{
			if(work>closure_budget)
			{
				viable_index.assign(viable_index.size(), always_viable);
				viable_bytes.clear();
				return;
			}
			continue;
		}
		viable_index[point] = static_cast<std::uint32_t>(viable_bytes.size());
		viable_bytes.push_back(bytes);
	}
}

/* The bytes that the consuming tests reached from from without consuming accept, anchors
taken either way. False when every byte must count: the match can end on the way, the
code is malformed, or the work went over the budget. */
bool RegexProgram::reachable_bytes(const std::string& code, unsigned group_count, Offset from,
	std::vector<unsigned>& visited, unsigned mark, std::size_t& work, std::bitset<256>& bytes) const
{
	struct Reach
	{
		const RegexProgram& program;
		std::size_t& work;
		std::bitset<256>& bytes;

		bool may_step() { return ++work<=closure_budget; }
		Step at_match_end() { return Step::FAIL; }
		Step at_anchor(unsigned char, bool) { return Step::GO_ON; }
		void at_test(Offset pc, Offset, bool negate)
		{
			const std::bitset<256> accepted_here = program.accepted[program.accept_index[pc]];
			bytes |= (negate ? ~accepted_here : accepted_here);
		}
	} reach{*this, work, bytes};
	return walk_closure(code, group_count, from, visited, mark, reach);
}

// A byte table for every consuming test, so that a test is one lookup.
void RegexProgram::tabulate_tests(const std::string& code)
{
	for(Offset pc=0; pc<code.size(); )
	{
		const unsigned char op = code[pc];
		const unsigned size = regex_instruction_size(op);
		if(size==0 || pc+size>code.size())
			break;
		if(consumes(op))
		{
			accept_index[pc] = accepted.size();
			accepted.push_back(accepted_by(code, pc));
		}
		pc += size;
	}
}

void RegexProgram::tabulate_closures(const std::string& code, unsigned group_count)
{
	std::vector<Offset> starts{0};
	for(Offset pc=0; pc<code.size(); )
	{
		const unsigned size = regex_instruction_size(code[pc]);
		if(size==0 || pc+size>code.size())
			return;
		if(consumes(code[pc]) && pc+size<code.size())
			starts.push_back(pc+size);
		pc += size;
	}
	for(std::uint32_t state=0; state<starts.size(); ++state)
		resume_state[starts[state]] = state;

	std::vector<unsigned> visited(2*(code.size()+1), 0);
	unsigned mark = 0;
	std::size_t total = 0;
	closures.resize(starts.size());
	for(std::size_t state=0; state<starts.size(); ++state)
		for(int context=AT_BEGIN; context<CONTEXTS; ++context)
		{
			Closure& closure = closures[state][context];
			if(!find_closure(code, group_count, starts[state], static_cast<Context>(context), visited, ++mark, closure)
				|| (total += closure.tests.size())>closure_budget)
			{
				closures.clear();
				return;
			}
		}
}

/* Follows the instructions that consume nothing from the position from. False when
the code is malformed, which compiled code never is. */
bool RegexProgram::find_closure(const std::string& code, unsigned group_count, Offset from, Context context,
	std::vector<unsigned>& visited, unsigned mark, Closure& closure) const
{
	struct Collect
	{
		const RegexProgram& program;
		Offset code_size;
		Context context;
		Closure& closure;

		bool may_step() { return true; }
		Step at_match_end()
		{
			closure.matches = true;
			return Step::STOP;
		}
		Step at_anchor(unsigned char op, bool negate)
		{
			return (op==OP_MATCH_BEGIN ? context==AT_BEGIN : context==AT_END)==negate ? Step::STOP : Step::GO_ON;
		}
		void at_test(Offset pc, Offset next, bool negate)
		{
			// At the end of the text a consuming test ends the thread, passed or not.
			if(context!=AT_END)
				closure.tests.push_back({static_cast<std::uint32_t>(pc), next<code_size ? program.resume_state[next] : no_state, negate});
		}
	} collect{*this, code.size(), context, closure};
	return walk_closure(code, group_count, from, visited, mark, collect);
}

// Adds the bytes that the consuming test at pc accepts, or rejects when negated.
void RegexProgram::add_first(Offset pc, bool negate)
{
	const std::bitset<256> accepted_here = accepted[accept_index[pc]];
	first |= (negate ? ~accepted_here : accepted_here);
}

std::bitset<256> RegexProgram::accepted_by(const std::string& code, Offset pc)
{
	std::bitset<256> accepted;
	switch(code[pc])
	{
	case OP_MATCH_CHAR:
		accepted.set(static_cast<unsigned char>(code[pc+1]));
		break;
	case OP_MATCH_RANGE:
		for(unsigned c=static_cast<unsigned char>(code[pc+1]); c<=static_cast<unsigned char>(code[pc+2]); ++c)
			accepted.set(c);
		break;
	case OP_MATCH_MASK:
		for(unsigned c=0; c<256; ++c)
			accepted[c] = mask_has(code, pc+1, c);
		break;
	default:
		accepted.set();
	}
	return accepted;
}

} // namespace Vyn::Detail
