// Static facts about compiled regular-expression byte code, found once per pattern.
#include "strings/detail/regex_program.h"

#include <cstring>
#include <utility>

#include "strings/detail/regex_opcodes.h"

namespace Vyn::Detail {

RegexProgram::RegexProgram(const std::string& code):
	flags(code.size()+1),
	accept_index(code.size()+1)
{
	tabulate_tests(code);
	mark_meeting_points(code);
	find_first_bytes(code);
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
				flags[target] |= MERGE;
				if(op==OP_ND_JUMP && target<pc)
					flags[target] |= LOOP_HEAD;
			}
		}
		if(consumes(op))
			flags[pc+size] |= MERGE;
		pc += size;
	}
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
