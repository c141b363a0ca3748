// A module with thread-local storage, loaded by dynamic_tls_child after
// start-up, so that each thread's block of it comes from malloc.
#include <cstddef>
#include <cstdlib>

namespace {

thread_local void* held[2];

} // namespace

extern "C" std::size_t vyn_test_tls_size()
{
	return sizeof(held);
}

// Makes the calling thread's block and keeps an allocation that only the
// block points to; returns the block.
extern "C" void* vyn_test_tls_block()
{
	held[0] = std::malloc(64);
	return held;
}
