// Places a loaded module's TLS block 16 bytes past a page and exits, for the
// leak check at exit: the sanitizer runtime's __tls_get_addr hook takes such a
// block for an old glibc's layout, reads the allocator's chunk header as its
// bounds, and the check then crashes scanning from a small address. Ends with
// 0 when the block landed there and the check passed, 3 when the block landed
// elsewhere (the run proves nothing).
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

namespace {

constexpr std::uintptr_t page_size = 4096;
constexpr std::uintptr_t misread_offset = 16;

template<typename Function>
Function* symbol(void* module, const char* name)
{
	void* address = dlsym(module, name);
	if(!address)
	{
		std::fprintf(stderr, "dynamic_tls_child: %s\n", dlerror());
		std::exit(2);
	}
	return reinterpret_cast<Function*>(address);
}

std::uintptr_t address_of(const void* pointer)
{
	return reinterpret_cast<std::uintptr_t>(pointer);
}

/* The allocator hands out chunks of one size in steps; takes chunks until the
next one starts 16 bytes past a page. They stay allocated (and reachable) to
the end. */
void spend_chunks_up_to_the_page(std::size_t size)
{
	static std::array<void*, 100000> spent;
	std::uintptr_t step = 0;
	for(std::size_t i = 0; i<spent.size(); ++i)
	{
		spent[i] = std::malloc(size);
		if(i>0)
			step = address_of(spent[i])-address_of(spent[i-1]);
		if(step && (address_of(spent[i])+step)%page_size==misread_offset)
			return;
	}
}

} // namespace

int main(int argc, char** argv)
{
	if(argc!=2)
	{
		std::fprintf(stderr, "usage: dynamic_tls_child MODULE\n");
		return 2;
	}
	void* module = dlopen(argv[1], RTLD_NOW);
	if(!module)
	{
		std::fprintf(stderr, "dynamic_tls_child: %s\n", dlerror());
		return 2;
	}
	spend_chunks_up_to_the_page(symbol<std::size_t()>(module, "vyn_test_tls_size")());
	const void* block = symbol<void*()>(module, "vyn_test_tls_block")();
	if(address_of(block)%page_size!=misread_offset)
	{
		std::fprintf(stderr, "dynamic_tls_child: the TLS block is at %p, not 16 bytes past a page\n", block);
		return 3;
	}
	return 0;
}
