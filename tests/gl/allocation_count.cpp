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

namespace {

void* allocate(std::size_t size, std::size_t alignment = 0) noexcept
{
	if(counting)
		++allocations;
	if(!size)
		size = 1;
	if(!alignment)
		return std::malloc(size);
	return std::aligned_alloc(alignment, (size+alignment-1)/alignment*alignment);
}

void* allocate_or_throw(std::size_t size, std::size_t alignment = 0)
{
	if(void* memory = allocate(size, alignment))
		return memory;
	throw std::bad_alloc();
}

} // namespace

/* Every form is replaced, all on malloc and free, so that memory from any
form may go back through any other, as libraries expect.  They are kept out
of the tests' own files, so that no caller sees malloc behind new. */
void* operator new(std::size_t size) { return allocate_or_throw(size); }
void* operator new[](std::size_t size) { return allocate_or_throw(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return allocate_or_throw(size, std::size_t(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocate_or_throw(size, std::size_t(a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return allocate(size, std::size_t(a)); }
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return allocate(size, std::size_t(a)); }

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
