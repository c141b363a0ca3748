// Runs regular-expression byte code over a text from a known match start, working out the groups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <vector>

#include "strings/detail/regex_program.h"
#include "strings/reg_match.h"

namespace Vyn::Detail {

/* A thread machine over the byte code. Threads that stand at the same code position at
the same offset are compared, and one whose every possible outcome is no better than
another's is dropped: the best match comes out as if every path were followed, in time
that grows linearly with the text. A loop whose body passed without consuming anything
is not entered again at the same offset. */
class RegexMachine
{
private:
	using Offset = std::string::size_type;
	static constexpr Offset none = static_cast<Offset>(-1);

	struct Thread
	{
		Offset pc;
		Offset entry;           // body start of the outermost enclosing loop entered at this offset, or none
		std::uint32_t records;  // tagged block index: see records_of
		std::uint32_t lineage;  // the registration this thread passed last in this step
		bool owned;             // the block belongs to this thread alone and may change in place
	};

	// A thread as it passed a code position where threads may meet.
	struct Registration
	{
		std::uint32_t records;
		Offset entry;
		std::uint32_t next = 0;  // the one registered before at the same position
		bool dead = false;       // another thread does at least as well from here
	};

	const std::string& code;
	const RegexProgram& program;
	const std::string& text;
	const unsigned group_count;
	const std::size_t width;  // offsets per record block: begin and end of every group

	// Short patterns and texts are matched without a heap allocation.
	alignas(std::max_align_t) std::byte arena_buffer[8192];
	std::pmr::monotonic_buffer_resource arena{arena_buffer, sizeof arena_buffer};

	/* Record blocks: begin and end per group; end none while the group has not ended,
	begin none while it has not begun either. Parked threads keep theirs in held, where
	a block never changes and may serve several threads; changed copies made during a
	step live in scratch until their thread parks. next_held is room for compacting held. */
	std::pmr::vector<Offset> held{&arena};
	std::pmr::vector<Offset> next_held{&arena};
	std::pmr::vector<Offset> scratch{&arena};
	std::pmr::vector<Offset> best{&arena};
	bool found = false;

	std::pmr::vector<Thread> forks{&arena};
	std::pmr::vector<Thread> parked{&arena};       // threads waiting for this step
	std::pmr::vector<Thread> next_parked{&arena};  // threads waiting for the next step
	std::pmr::vector<Registration> registrations{&arena};
	std::pmr::vector<Offset> registered_step{&arena};          // per meeting point
	std::pmr::vector<std::uint32_t> registered_head{&arena};
	Offset step = 0;
	Offset offset = 0;
	int current = -1;

public:
	RegexMachine(const std::string& code, const RegexProgram& program, unsigned group_count, const std::string& text);

	// True when a match was found; then best holds its records. Only start is tried:
	// it must be the leftmost start, as no later one can make a better match.
	bool run(std::vector<RegMatch::Group>& best, Offset start);

private:
	void begin_step(Offset at);
	bool on_plain_test(const Thread& thread) const;
	void run_closure(const Thread& thread, bool alone);
	bool superseded(const Thread& thread) const;
	void execute(Thread thread, bool alone);
	// Whether a thread at pc can still pass a test or end the match at this offset.
	bool viable(Offset pc) const { return current<0 || program.viable(pc, static_cast<unsigned char>(current)); }
	bool passes(unsigned char op, Offset pc) const;
	void fork(Thread& thread, Offset target);
	bool admit(Thread& thread);
	bool dominates(const Registration& kept, std::uint32_t records, Offset entry) const;
	void make_writable(Thread& thread);
	void park(Thread& thread);
	void compact_held();
	void report(const Thread& thread);
	bool better(const Offset* records) const;

	Offset* records_of(std::uint32_t records);
	const Offset* records_of(std::uint32_t records) const;
	std::uint32_t new_block(std::pmr::vector<Offset>& pool, std::uint32_t source, bool in_scratch_pool);
};

} // namespace Vyn::Detail
