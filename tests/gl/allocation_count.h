// Counting the allocations a piece of code makes, through the replaced global operator new.
#pragma once

namespace Vyn::Test {

// Counts the operator new calls of every thread while it lives; one at a time.
class AllocationCount
{
public:
	AllocationCount();
	~AllocationCount();
	AllocationCount(const AllocationCount&) = delete;
	AllocationCount& operator=(const AllocationCount&) = delete;

	unsigned long get() const;
};

} // namespace Vyn::Test
