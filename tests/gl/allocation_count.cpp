// Counting the allocations a piece of code makes, through the replaced global operator new.
#include "tests/gl/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting = false;
std::atomic<unsigned long> allocations = 0;

} // namespace

namespace Vyn::Test {

AllocationCount::AllocationCount()
{
	allocations = 0;
	counting = true;
}

AllocationCount::~AllocationCount()
{
	counting = false;
}

unsigned long AllocationCount::get() const
{
	return allocations;
}

} // namespace Vyn::Test

// Kept out of the tests' own files, so that no caller sees malloc behind new.
void* operator new(std::size_t size)
{
	if(counting)
		++allocations;
	if(void* memory = std::malloc(size ? size : 1))
		return memory;
	throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
	std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
	std::free(memory);
}
