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
// Every plain form is replaced, so that no memory from the library's new
// reaches this delete (libraries allocate with the nothrow and array forms).
namespace {

void* counted_malloc(std::size_t size) noexcept
{
	if(counting)
		++allocations;
	return std::malloc(size ? size : 1);
}

void* counted_new(std::size_t size)
{
	if(void* memory = counted_malloc(size))
		return memory;
	throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
	return counted_new(size);
}

void* operator new[](std::size_t size)
{
	return counted_new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
	return counted_malloc(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
	return counted_malloc(size);
}

void operator delete(void* memory) noexcept
{
	std::free(memory);
}

void operator delete[](void* memory) noexcept
{
	std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
	std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
	std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
	std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
	std::free(memory);
}
