// Writing integers and strings with format and TextConverter, beside snprintf and std::to_chars.
#include <charconv>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "strings/format.h"
#include "strings/text_converter.h"

using namespace Vyn;

namespace {

// Integers of every magnitude, both signs; the same values for every contender.
const std::vector<int>& integers()
{
	// Built once with a fixed seed, so every contender gets the same 1024 integers.
	static const std::vector<int> values = [] {
		std::mt19937 random(42);
		std::vector<int> v(1024);
		for(int& value: v)
		{
			// digits is the largest digit count, from 0 to 9. magnitude is divided by 10 once for
			// each step from 9 down to digits, so digits 3 leaves a value below 1000 and digits 0
			// always leaves 0.
			const int digits = static_cast<int>(random() % 10);
			int magnitude = static_cast<int>(random() % 1000000000);
			for(int i = 9; i > digits; --i)
				magnitude /= 10;
			// magnitude is at most 999999999, so negating it cannot overflow an int.
			value = (random() % 2 ? -magnitude : magnitude);
		}
		return v;
	}();
	return values;
}

const std::vector<std::string>& strings()
{
	static const std::vector<std::string> values = [] {
		std::vector<std::string> v;
		for(int i = 0; i < 64; ++i)
			v.push_back(std::string(static_cast<std::size_t>(i % 24 + 1), static_cast<char>('a' + i % 26)));
		return v;
	}();
	return values;
}

template<typename Write>
void run_integers(benchmark::State& state, Write write)
{
	const std::vector<int>& values = integers();
	std::size_t i = 0;
	for(auto _: state)
	{
		write(values[i]);
		// The index wraps at the end of the vector, so the values repeat in a fixed order.
		i = (i + 1) % values.size();
	}
}

template<typename Write>
void run_strings(benchmark::State& state, Write write)
{
	const std::vector<std::string>& values = strings();
	std::size_t i = 0;
	for(auto _: state)
	{
		write(values[i]);
		i = (i + 1) % values.size();
	}
}

void IntDecimal_format(benchmark::State& state)
{
	// The returned string is passed to DoNotOptimize, so the call and its allocation stay inside
	// the timing.
	run_integers(state, [](int v) { benchmark::DoNotOptimize(format("%d", v)); });
}

void IntDecimal_TextConverter(benchmark::State& state)
{
	run_integers(state, [](int v) {
		// A default-constructed converter is made on every iteration, so its setup counts against
		// TextConverter.
		TextConverter conv;
		conv << v;
		benchmark::DoNotOptimize(conv.get().data());
	});
}

void IntDecimal_snprintf(benchmark::State& state)
{
	run_integers(state, [](int v) {
		char buffer[32];
		benchmark::DoNotOptimize(std::snprintf(buffer, sizeof(buffer), "%d", v));
		benchmark::DoNotOptimize(buffer);
	});
}

void IntDecimal_to_chars(benchmark::State& state)
{
	run_integers(state, [](int v) {
		char buffer[32];
		benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof(buffer), v).ptr);
		benchmark::DoNotOptimize(buffer);
	});
}

// Built at namespace scope before any benchmark runs, so constructing the spec stays out of the
// timed loops.
const FormatSpec hex_spec("%08x");

void IntHexPadded_format(benchmark::State& state)
{
	run_integers(state, [](int v) { benchmark::DoNotOptimize(format("%08x", v)); });
}

void IntHexPadded_TextConverter(benchmark::State& state)
{
	run_integers(state, [](int v) {
		TextConverter conv(hex_spec);
		conv << v;
		benchmark::DoNotOptimize(conv.get().data());
	});
}

void IntHexPadded_snprintf(benchmark::State& state)
{
	// printf writes negatives as two's complement; the magnitude keeps the work alike.
	run_integers(state, [](int v) {
		char buffer[32];
		// Every value's magnitude is below 1e9, so -v is defined; after the cast, the output holds
		// only hex digits and padding.
		benchmark::DoNotOptimize(std::snprintf(buffer, sizeof(buffer), "%08x", static_cast<unsigned>(v < 0 ? -v : v)));
		benchmark::DoNotOptimize(buffer);
	});
}

void IntHexPadded_to_chars(benchmark::State& state)
{
	run_integers(state, [](int v) {
		char buffer[32];
		// With base 16, std::to_chars writes a '-' for negative values and adds no zero padding.
		benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof(buffer), v, 16).ptr);
		benchmark::DoNotOptimize(buffer);
	});
}

void String_format(benchmark::State& state)
{
	run_strings(state, [](const std::string& s) { benchmark::DoNotOptimize(format("name '%-16s'", s)); });
}

void String_TextConverter(benchmark::State& state)
{
	// Because the spec is static, the capture-less lambda can use it, and it is built only once.
	static const FormatSpec spec("%-16s");
	run_strings(state, [](const std::string& s) {
		TextConverter conv(spec);
		conv << s;
		benchmark::DoNotOptimize(conv.get().data());
	});
}

void String_snprintf(benchmark::State& state)
{
	run_strings(state, [](const std::string& s) {
		// The longest output is "name '" plus 24 letters, a quote and the terminator, which is 32
		// bytes, so 64 bytes never truncates.
		char buffer[64];
		benchmark::DoNotOptimize(std::snprintf(buffer, sizeof(buffer), "name '%-16s'", s.c_str()));
		benchmark::DoNotOptimize(buffer);
	});
}

} // namespace

BENCHMARK(IntDecimal_format);
BENCHMARK(IntDecimal_TextConverter);
BENCHMARK(IntDecimal_snprintf);
BENCHMARK(IntDecimal_to_chars);
BENCHMARK(IntHexPadded_format);
BENCHMARK(IntHexPadded_TextConverter);
BENCHMARK(IntHexPadded_snprintf);
BENCHMARK(IntHexPadded_to_chars);
BENCHMARK(String_format);
BENCHMARK(String_TextConverter);
BENCHMARK(String_snprintf);

BENCHMARK_MAIN();
