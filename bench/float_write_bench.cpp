// Writing doubles in general notation with TextConverter, beside snprintf("%g") and std::to_chars.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "strings/format.h"
#include "strings/text_converter.h"

using namespace Vyn;

namespace {

// Values of everyday size (1e-6 to 1e6), both signs; the same for every contender.
const std::vector<double>& everyday_values()
{
	// Built once on first use and shared, so every contender formats the same sequence; the fixed
	// seed keeps it identical from run to run.
	static const std::vector<double> values = [] {
		std::mt19937_64 random(7);
		std::uniform_real_distribution<double> mantissa(1, 10);
		std::vector<double> v(1024);
		for(double& value: v)
			value = (random() % 2 ? -1 : 1) * mantissa(random) * std::pow(10.0, static_cast<int>(random() % 13) - 6);
		return v;
	}();
	return values;
}

// Finite doubles from random bit patterns: exponents over the whole range.
const std::vector<double>& full_range_values()
{
	static const std::vector<double> values = [] {
		std::mt19937_64 random(11);
		std::vector<double> v;
		while(v.size() < 1024)
		{
			// The 64 random bits are copied into a double with memcpy, so each bit pattern is
			// equally likely and exponents cover the whole range.
			const std::uint64_t bits = random();
			double value;
			std::memcpy(&value, &bits, sizeof(value));
			// Infinities and NaNs are dropped, so the loop keeps drawing until it has 1024 finite
			// values.
			if(std::isfinite(value))
				v.push_back(value);
		}
		return v;
	}();
	return values;
}

template<typename Write>
void run(benchmark::State& state, const std::vector<double>& values, Write write)
{
	// The index wraps with the modulo, so each iteration formats the next value and the 1024
	// values repeat in order.
	std::size_t i = 0;
	for(auto _: state)
	{
		write(values[i]);
		i = (i + 1) % values.size();
	}
}

void write_text_converter(double value)
{
	// A new converter is built for every value, so its construction is part of the measured time.
	TextConverter conv;
	conv << value;
	// Passing the text's pointer to DoNotOptimize keeps the compiler from discarding the
	// conversion.
	benchmark::DoNotOptimize(conv.get().data());
}

void write_format(double value)
{
	benchmark::DoNotOptimize(format("%g", value));
}

void write_snprintf(double value)
{
	char buffer[32];
	// Both the returned count and the buffer go to DoNotOptimize, so neither the call nor its
	// output can be optimized away.
	benchmark::DoNotOptimize(std::snprintf(buffer, sizeof(buffer), "%g", value));
	benchmark::DoNotOptimize(buffer);
}

void write_to_chars(double value)
{
	char buffer[32];
	// Precision 6 is the default precision of %g, so this produces the same digits as snprintf at
	// the general notation.
	benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6).ptr);
	benchmark::DoNotOptimize(buffer);
}

// Each benchmark pairs one data set with one writer; run is instantiated separately for each
// writer function.
void Everyday_TextConverter(benchmark::State& state) { run(state, everyday_values(), write_text_converter); }
void Everyday_format(benchmark::State& state) { run(state, everyday_values(), write_format); }
void Everyday_snprintf(benchmark::State& state) { run(state, everyday_values(), write_snprintf); }
void Everyday_to_chars(benchmark::State& state) { run(state, everyday_values(), write_to_chars); }
void FullRange_TextConverter(benchmark::State& state) { run(state, full_range_values(), write_text_converter); }
void FullRange_format(benchmark::State& state) { run(state, full_range_values(), write_format); }
void FullRange_snprintf(benchmark::State& state) { run(state, full_range_values(), write_snprintf); }
void FullRange_to_chars(benchmark::State& state) { run(state, full_range_values(), write_to_chars); }

} // namespace

BENCHMARK(Everyday_TextConverter);
BENCHMARK(Everyday_format);
BENCHMARK(Everyday_snprintf);
BENCHMARK(Everyday_to_chars);
BENCHMARK(FullRange_TextConverter);
BENCHMARK(FullRange_format);
BENCHMARK(FullRange_snprintf);
BENCHMARK(FullRange_to_chars);

BENCHMARK_MAIN();
