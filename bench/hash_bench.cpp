// hash32 against a plain FNV-1a loop over the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/hash.h"

namespace {

std::uint32_t plain_fnv1a(const std::string &text)
{
	// These are the standard 32-bit FNV-1a offset basis and prime; the multiply wraps modulo 2^32.
	std::uint32_t h = 2166136261u;
	for(unsigned char c: text)
	{
		h ^= c;
		h *= 16777619u;
	}
	return h;
}

std::string sample(std::size_t size)
{
	std::string text(size, '\0');
	for(std::size_t i=0; i<size; ++i)
		text[i] = static_cast<char>('a'+(i*7)%26);
	return text;
}

void BM_hash32(benchmark::State &state)
{
	std::string text = sample(state.range(0));
	for(auto _: state)
		benchmark::DoNotOptimize(Vyn::hash32(text.data(), text.size(), 32));
	// Reports throughput as the iteration count times the input length.
	state.SetBytesProcessed(state.iterations()*text.size());
}

void BM_plain_fnv1a(benchmark::State &state)
{
	std::string text = sample(state.range(0));
	for(auto _: state)
		benchmark::DoNotOptimize(plain_fnv1a(text));
	state.SetBytesProcessed(state.iterations()*text.size());
}

}

// Each hash runs on 16 bytes, where fixed cost per call dominates, and on 1 MiB.
BENCHMARK(BM_hash32)->Arg(16)->Arg(1<<20);
BENCHMARK(BM_plain_fnv1a)->Arg(16)->Arg(1<<20);

BENCHMARK_MAIN();
