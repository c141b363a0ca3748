// Finds where the leftmost match of regular-expression byte code starts, without groups.
#include "strings/detail/regex_scanner.h"

#include <algorithm>

#include "strings/detail/regex_opcodes.h"

namespace Vyn::Detail {

RegexScanner::RegexScanner(const std::string& code_, const RegexProgram& program_, unsigned group_count_, const std::string& text_):
	code(code_),
	program(program_),
	text(text_),
	group_count(group_count_),
	tabulated(!program_.closures.empty()),
	visited(tabulated ? 0 : 2*(code_.size()+1), 0),
	queued(tabulated ? program_.closures.size() : 2*(code_.size()+1), 0)
{
}

RegexScanner::Offset RegexScanner::leftmost_start()
{
	scan(0);
	return match_start;
}

RegexScanner::Offset RegexScanner::longest_end(Offset start)
{
	anchored = true;
	scan(start);
	return match_end;
}

void RegexScanner::scan(Offset from)
{
	for(Offset at=from; ; )
	{
		++step;
		// Earlier starts come first, so the first to reach a state has the earliest start.
		for(const Entry& entry: current_list)
			if(entry.start<match_start)
				tabulated ? follow_tabulated(entry, at) : follow(entry, at);
		if(anchored ? at==from : match_start==none && program.may_start(text, at))
			tabulated ? follow_tabulated({0, at}, at) : follow({0, at}, at);
		current_list.swap(next_list);
		next_list.clear();
		if(match_start!=none)
			std::erase_if(current_list, [this](const Entry& entry) { return entry.start>=match_start; });

		if(at==text.size())
			break;
		++at;
		if(current_list.empty())
		{
			if(match_start!=none || anchored)
				break;
			at = program.next_start(text, at);
			if(at==text.size())
				break;
		}
	}
}

// Notes that a thread from start ends the whole match at at.
void RegexScanner::reach_end(Offset start, Offset at)
{
	if(anchored)
		match_end = at;
	else
		match_start = std::min(match_start, start);
}

// As follow, with the closure that the program tabulated for the entry's state.
void RegexScanner::follow_tabulated(Entry entry, Offset at)
{
	const auto context = (at==0 ? RegexProgram::AT_BEGIN : at==text.size() ? RegexProgram::AT_END : RegexProgram::INSIDE);
	const RegexProgram::Closure& closure = program.closures[entry.state][context];
	if(closure.matches)
	{
		reach_end(entry.start, at);
		if(!anchored)
			return;  // what the entry reaches beside cannot start earlier
	}
	if(at==text.size())
		return;
	const unsigned char current = text[at];
	for(const RegexProgram::Test& test: closure.tests)
		if(program.accepts(test.pc, current)!=test.negate && test.next!=RegexProgram::no_state && queued[test.next]!=step)
		{
			queued[test.next] = step;
			next_list.push_back({test.next, entry.start});
		}
}

// Runs the thread at entry through the instructions that consume nothing.
void RegexScanner::follow(Entry entry, Offset at)
{
	pending.push_back(entry);
	while(!pending.empty())
	{
		const Entry next = pending.back();
		pending.pop_back();
		advance(next.state, next.start, at);
	}
}

void RegexScanner::advance(std::uint32_t state, Offset start, Offset at)
{
	const int current = (at<text.size() ? static_cast<unsigned char>(text[at]) : -1);
	for(;;)
	{
		if(visited[state]==step)
			return;
		visited[state] = step;
		const Offset pc = state/2;
		bool negate = state&1;
		if(pc>=code.size())
			return;
		const unsigned char op = code[pc];
		const unsigned size = regex_instruction_size(op);
		if(size==0 || pc+size>code.size())
			return;
		Offset next = pc+size;
		switch(op)
		{
		case OP_JUMP:
			next = jump_target(code, pc);
			if(next==none)
				return;
			break;
		case OP_ND_JUMP:
		{
			const Offset target = jump_target(code, pc);
			if(target!=none)
				pending.push_back({static_cast<std::uint32_t>(2*target), start});
			break;
		}
		case OP_GROUP_BEGIN:
		case OP_GROUP_END:
		{
			const unsigned group = read_u16(code, pc+1);
			if(group>=group_count)
				return;
			if(op==OP_GROUP_END && group==0)
			{
				reach_end(start, at);
				return;
			}
			break;
		}
		case OP_NEGATE:
			negate = true;
			break;
		case OP_MATCH_BEGIN:
		case OP_MATCH_END:
			if((op==OP_MATCH_BEGIN ? at==0 : at==text.size())==negate)
				return;
			negate = false;
			break;
		default:
			// At the end of the text a consuming test ends the thread, passed or not.
			if(current<0 || program.accepts(pc, static_cast<unsigned char>(current))==negate || next>=code.size())
				return;
			if(queued[2*next]!=step)
			{
				queued[2*next] = step;
				next_list.push_back({static_cast<std::uint32_t>(2*next), start});
			}
			return;
		}
		state = static_cast<std::uint32_t>(2*next+negate);
	}
}

} // namespace Vyn::Detail
