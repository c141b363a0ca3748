// Reading integers and doubles from text against std::from_chars and strtod.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "strings/text_converter.h"

namespace {

std::vector<std::string> integer_texts()
{
	// The fixed seed gives the same 1024 strings on every run.
	std::mt19937 random(1);
	std::uniform_int_distribution<int> values(-2000000000, 2000000000);
	std::vector<std::string> texts;
	for(int i=0; i<1024; ++i)
		texts.push_back(std::to_string(values(random) >> (i%31)));
	return texts;
}

// Numbers as data files hold them: a few digits, some with a point, a few with an exponent.
std::vector<std::string> double_texts()
{
	std::mt19937 random(2);
	std::uniform_int_distribution<int> mantissas(0, 9999999);
	std::uniform_int_distribution<int> points(0, 7);
	std::uniform_int_distribution<int> exponents(-20, 20);
	std::vector<std::string> texts;
	for(int i=0; i<1024; ++i)
	{
		std::string text = std::to_string(mantissas(random));
		// point is the number of digits after the decimal point, clamped to the digit count. For
		// example, "4821" with a draw of 7 becomes ".4821", and a draw of 0 gives "4821." with a
		// trailing point.
		int point = std::min<int>(points(random), text.size());
		text.insert(text.size()-point, ".");
		// Every eighth text also gets an exponent between -20 and 20.
		if(i%8==0)
			text += "e"+std::to_string(exponents(random));
		texts.push_back(text);
	}
	return texts;
}

// Each timed iteration parses all 1024 texts. Items processed are therefore iterations × 1024, so
// rates are per number.
template<typename T, typename Read>
void run(benchmark::State &state, const std::vector<std::string> &texts, Read read)
{
	for(auto _: state)
		for(const std::string &text: texts)
		{
			T value = read(text);
			benchmark::DoNotOptimize(value);
		}
	state.SetItemsProcessed(state.iterations()*texts.size());
}

void BM_int_converter(benchmark::State &state)
{
	// The texts are built once, before run starts timing.
	run<int>(state, integer_texts(), [](const std::string &text) {
		int value = 0;
		Vyn::TextConverter(text) >> value;
		return value;
	});
}

void BM_int_parse_integer(benchmark::State &state)
{
	// The spec is built once, outside the timed loop, and the lambda captures it by reference.
	Vyn::FormatSpec spec;
	run<int>(state, integer_texts(), [&spec](const std::string &text) {
		return Vyn::parse_integer<int>(text, spec);
	});
}

void BM_int_from_chars(benchmark::State &state)
{
	run<int>(state, integer_texts(), [](const std::string &text) {
		int value = 0;
		std::from_chars(text.data(), text.data()+text.size(), value);
		return value;
	});
}

void BM_double_converter(benchmark::State &state)
{
	run<double>(state, double_texts(), [](const std::string &text) {
		double value = 0;
		Vyn::TextConverter(text) >> value;
		return value;
	});
}

void BM_double_strtod(benchmark::State &state)
{
	run<double>(state, double_texts(), [](const std::string &text) {
		// strtod needs a null-terminated string, hence c_str.
		return std::strtod(text.c_str(), nullptr);
	});
}

void BM_double_from_chars(benchmark::State &state)
{
	run<double>(state, double_texts(), [](const std::string &text) {
		double value = 0;
		std::from_chars(text.data(), text.data()+text.size(), value);
		return value;
	});
}

}

BENCHMARK(BM_int_converter);
BENCHMARK(BM_int_parse_integer);
BENCHMARK(BM_int_from_chars);
BENCHMARK(BM_double_converter);
BENCHMARK(BM_double_strtod);
BENCHMARK(BM_double_from_chars);

BENCHMARK_MAIN();
