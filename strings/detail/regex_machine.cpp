// Thread machine for regular-expression byte code.
#include "strings/detail/regex_machine.h"

#include <algorithm>
#include <stdexcept>

#include "strings/detail/regex_opcodes.h"

namespace Vyn::Detail {

namespace {

constexpr std::uint32_t in_scratch = 0x80000000u;
constexpr std::uint32_t no_registration = 0xFFFFFFFFu;
constexpr std::uint32_t no_block = 0xFFFFFFFFu;

} // namespace


RegexMachine::RegexMachine(const std::string& code_, const RegexProgram& program_, unsigned group_count_, const std::string& text_):
	code(code_),
	program(program_),
	text(text_),
	group_count(group_count_),
	width(2*static_cast<std::size_t>(group_count_)),
	best(width, none, &arena),
	registered_step(program_.merge_points, 0, &arena),
	registered_head(program_.merge_points, 0, &arena)
{
}

bool RegexMachine::run(std::vector<RegMatch::Group>& result, Offset start)
{
	for(Offset at=start; ; )
	{
		if(at<text.size() && parked.size()==1 && on_plain_test(parked.front()))
		{
			// A lone thread on a test that nothing jumps to meets no other and changes no group.
			Thread& thread = parked.front();
			if(!program.accepts(thread.pc, static_cast<unsigned char>(text[at])))
				break;
			thread.pc += regex_instruction_size(code[thread.pc]);
			++at;
			continue;
		}
		begin_step(at);
		// Each parked thread runs with all its forks before the next, in the order they
		// parked, so that the threads that do better usually reach a code position first.
		const bool alone = (parked.size()==1);
		for(const Thread& thread: parked)
			if(viable(thread.pc))
				run_closure({thread.pc, none, thread.records, no_registration, false}, alone);
		parked.clear();
		if(at==start && viable(0))
			run_closure({0, none, new_block(scratch, no_block, true), no_registration, true}, false);
		std::erase_if(next_parked, [this](const Thread& thread) { return superseded(thread); });
		parked.swap(next_parked);

		if(at==text.size())
			break;
		compact_held();
		++at;
		if(parked.empty())
			break;
	}

	if(!found)
		return false;
	for(unsigned g=0; g<group_count; ++g)
		if(best[2*g+1]!=none)
		{
			RegMatch::Group& group = result[g];
			group.match = true;
			group.begin = (best[2*g]==none ? 0 : best[2*g]);
			group.end = best[2*g+1];
			group.length = group.end-group.begin;
		}
	return true;
}

void RegexMachine::begin_step(Offset at)
{
	offset = at;
	current = (at<text.size() ? static_cast<unsigned char>(text[at]) : -1);
	++step;
	registrations.clear();
	scratch.clear();
}

void RegexMachine::run_closure(const Thread& thread, bool alone)
{
	execute(thread, alone);
	while(!forks.empty())
	{
		const Thread next = forks.back();
		forks.pop_back();
		execute(next, false);
	}
}

// Whether the thread stands on a consuming test that nothing jumps to, and more code follows it.
bool RegexMachine::on_plain_test(const Thread& thread) const
{
	const Offset pc = thread.pc;
	if(pc>=code.size() || (program.flags[pc]&RegexProgram::JUMP_TARGET) || !consumes(code[pc]))
		return false;
	return pc+regex_instruction_size(code[pc])<code.size();
}

// Whether a thread that this one passed has been found worse than another since.
bool RegexMachine::superseded(const Thread& thread) const
{
	return thread.lineage!=no_registration && registrations[thread.lineage].dead;
}

/* A thread that resumes alone, the only one parked, meets no other at its resume point
unless something jumps there. */
void RegexMachine::execute(Thread thread, bool alone)
{
	bool negate = false;
	for(bool resuming=alone; ; resuming=false)
	{
		Offset& pc = thread.pc;
		if(pc>=code.size())
			return;  // ran off the end of the code
		const unsigned char flags = program.flags[pc];
		if(flags&RegexProgram::LOOP_HEAD)
			thread.entry = std::min(thread.entry, pc);
		const bool meets = (flags&RegexProgram::MERGE) && (!resuming || (flags&RegexProgram::JUMP_TARGET));
		if(meets && !negate && !admit(thread))
			return;

		const unsigned char op = code[pc];
		const unsigned size = regex_instruction_size(op);
		if(size==0)
			throw std::logic_error("invalid instruction in regex bytecode");
		if(pc+size>code.size())
			return;

		switch(op)
		{
		case OP_JUMP:
			pc = jump_target(code, pc);
			if(pc==none)
				return;
			break;
		case OP_ND_JUMP:
		{
			const Offset target = jump_target(code, pc);
			if(target<pc)
			{
				// A loop is repeated only when its body consumed something since it was entered.
				if(thread.entry>target && viable(target))
					fork(thread, target);
				if(thread.entry==target)
					thread.entry = none;
			}
			else if(target!=none && viable(target))
				fork(thread, target);
			pc += size;
			if(!negate && !viable(pc))
				return;
			break;
		}
		case OP_GROUP_BEGIN:
		case OP_GROUP_END:
		{
			const unsigned group = read_u16(code, pc+1);
			if(group>=group_count)
				return;
			pc += size;
			if(records_of(thread.records)[2*group+1]!=none)
				break;  // a group keeps its first complete pass
			make_writable(thread);
			Offset* record = records_of(thread.records)+2*group;
			if(op==OP_GROUP_BEGIN)
				record[0] = offset;
			else
			{
				if(record[0]==none)
					record[0] = 0;
				record[1] = offset;
				if(group==0)
					report(thread);
			}
			break;
		}
		case OP_NEGATE:
			negate = true;
			pc += size;
			break;
		case OP_MATCH_BEGIN:
		case OP_MATCH_END:
			if((op==OP_MATCH_BEGIN ? offset==0 : offset==text.size())==negate)
				return;
			negate = false;
			pc += size;
			break;
		default:
			if(passes(op, pc)==negate)
				return;
			pc += size;
			// At the end of the text nothing is consumed, so nothing waits for another step.
			if(offset<text.size() && pc<code.size())
				park(thread);
			return;
		}
	}
}

// Whether the consuming test at pc holds for the current character.
bool RegexMachine::passes(unsigned char op, Offset pc) const
{
	if(current<0)
		return op==OP_MATCH_ANY;
	return program.accepts(pc, static_cast<unsigned char>(current));
}

void RegexMachine::fork(Thread& thread, Offset target)
{
	thread.owned = false;
	forks.push_back({target, thread.entry, thread.records, thread.lineage, false});
}

/* Registers the thread at its code position, unless a thread registered there in this
step does at least as well on every path from here, or it cannot beat the match found. */
bool RegexMachine::admit(Thread& thread)
{
	if(superseded(thread) || (found && records_of(thread.records)[0]>best[0]))
		return false;
	const std::uint32_t point = program.merge_index[thread.pc];
	if(registered_step[point]!=step)
	{
		registered_step[point] = step;
		registered_head[point] = no_registration;
	}
	for(std::uint32_t i=registered_head[point]; i!=no_registration; i=registrations[i].next)
		if(!registrations[i].dead && dominates(registrations[i], thread.records, thread.entry))
			return false;
	// Threads that passed here before and do worse die at their next check.
	const Registration arrived{thread.records, thread.entry};
	for(std::uint32_t i=registered_head[point]; i!=no_registration; i=registrations[i].next)
	{
		Registration& kept = registrations[i];
		if(!kept.dead && dominates(arrived, kept.records, kept.entry))
			kept.dead = true;
	}
	registrations.push_back({thread.records, thread.entry, registered_head[point], false});
	registered_head[point] = thread.lineage = registrations.size()-1;
	thread.owned = false;
	return true;
}

/* Both threads stand at one code position at one offset, so they can take the same
paths, except that a loop entered here may not be repeated here. A group that has
ended is fixed; one that has begun but not ended (the position is inside it) will end
at this offset or later; one that has not begun can only begin here or later. The
first group whose outcome differs decides, as in the comparison of matches. */
bool RegexMachine::dominates(const Registration& kept, std::uint32_t records, Offset entry) const
{
	if(kept.entry<entry)
		return false;
	const Offset* a = records_of(kept.records);
	const Offset* b = records_of(records);
	for(std::size_t i=0; i<width; i+=2)
	{
		const Offset a_begin = a[i], a_end = a[i+1], b_begin = b[i], b_end = b[i+1];
		const bool a_ended = (a_end!=none), b_ended = (b_end!=none);
		const bool a_begun = (a_begin!=none), b_begun = (b_begin!=none);
		if(a_ended && b_ended)
		{
			if(a_begin!=b_begin)
				return a_begin<b_begin;
			if(a_end!=b_end)
				return a_end>b_end;
		}
		else if(!a_ended && !b_ended)
		{
			if(a_begun!=b_begun)
				return false;
			if(a_begun && a_begin!=b_begin)
				return a_begin<b_begin;
		}
		else if(a_ended && b_begun)
		{
			// b will end here or later: a is better only by an earlier begin.
			return a_begin<b_begin;
		}
		else if(a_ended)
		{
			// b may still begin here, or never.
			return a_begin<offset;
		}
		else if(a_begun)
		{
			if(a_begin!=b_begin)
				return a_begin<b_begin;
			if(b_end<offset)
				return true;
			// Equal unless a ends right here; the later groups must decide as well.
		}
		else
			return false;
	}
	return true;
}

void RegexMachine::make_writable(Thread& thread)
{
	if(thread.owned)
		return;
	thread.records = new_block(scratch, thread.records, true);
	thread.owned = true;
}

void RegexMachine::park(Thread& thread)
{
	if(superseded(thread))
		return;
	if(thread.records&in_scratch)
		thread.records = new_block(held, thread.records, false);
	next_parked.push_back(thread);
}

// Blocks that no parked thread uses any more stay in held until they outnumber the used ones.
void RegexMachine::compact_held()
{
	if(held.size()<=(2*parked.size()+16)*width)
		return;
	next_held.clear();
	for(Thread& thread: parked)
		thread.records = new_block(next_held, thread.records, false);
	held.swap(next_held);
}

void RegexMachine::report(const Thread& thread)
{
	const Offset* records = records_of(thread.records);
	if(better(records))
		std::copy(records, records+width, best.begin());
	found = true;
}

// Whether the records are preferred to the best ones: the first group that differs decides.
bool RegexMachine::better(const Offset* records) const
{
	for(std::size_t i=0; i<width; i+=2)
	{
		const bool matched = (records[i+1]!=none), best_matched = (best[i+1]!=none);
		if(matched!=best_matched)
			return matched;
		if(!matched)
			continue;
		if(records[i]!=best[i])
			return records[i]<best[i];
		if(records[i+1]!=best[i+1])
			return records[i+1]>best[i+1];
	}
	return false;
}

RegexMachine::Offset* RegexMachine::records_of(std::uint32_t records)
{
	std::pmr::vector<Offset>& pool = (records&in_scratch ? scratch : held);
	return pool.data()+(records&~in_scratch)*width;
}

const RegexMachine::Offset* RegexMachine::records_of(std::uint32_t records) const
{
	const std::pmr::vector<Offset>& pool = (records&in_scratch ? scratch : held);
	return pool.data()+(records&~in_scratch)*width;
}

// A copy of the block source, or a block of groups that have not begun when source is none.
std::uint32_t RegexMachine::new_block(std::pmr::vector<Offset>& pool, std::uint32_t source, bool in_scratch_pool)
{
	const std::size_t index = pool.size()/width;
	if(source!=no_block && &pool!=&(source&in_scratch ? scratch : held))
	{
		const Offset* records = records_of(source);
		pool.insert(pool.end(), records, records+width);
	}
	else
	{
		// Growing the pool may move the source block: look it up afterwards.
		pool.resize(pool.size()+width, none);
		if(source!=no_block)
			std::copy_n(records_of(source), width, pool.data()+index*width);
	}
	return static_cast<std::uint32_t>(index)|(in_scratch_pool ? in_scratch : 0);
}

} // namespace Vyn::Detail
