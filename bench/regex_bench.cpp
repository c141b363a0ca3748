// Compile and match throughput of Regex beside std::regex and RE2, over 1 MiB of text.
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <re2/re2.h>

#include "strings/regex.h"

namespace {

// A benchmark name suffix and the pattern it stands for.
struct Pattern
{
	const char* name;
	const char* text;
};

const Pattern patterns[] = {
	{"literal", "qzr"},
	{"class_repetition", "[a-z]+[0-9]+"},
	{"alternation", "float|int|bool|vec3|mat4"},
	{"anchored_groups", "^([0-9]+)x([0-9]+)$"},
	{"type_name", "^(void|float|int|bool|[ib]?vec[234]|mat[234](x[234])?|sampler((1D|2D)(Array)?(Shadow)?|Cube(Shadow)?|3D))$"},
};

// 1,048,576 bytes: the corpus's target size and the longest search text.
constexpr std::size_t corpus_size = 1<<20;

// Lines such as the engine's callers test: names, sizes, type names and file names.
const std::vector<std::string>& corpus_lines()
{
	// Built once on the first call, when a benchmark first reads the corpus.
	static const std::vector<std::string> lines = [] {
		static const char* const words[] = {
			"gl_Position", "vec3", "ivec4", "mat3x4", "sampler2DArrayShadow", "samplerCubeShadow", "float",
			"bool", "vec5", "matrix", "1920x1080", "640x480x", "scene.qzr", "scene.qzrx", "texture_07.png",
			"lighting", "main_pipeline9", "Shadow", "x1080", "int"};
		// A fixed seed gives the same corpus on every run.
		std::mt19937 random(2026);
		// The list has twenty words, so pick yields 0 to 19.
		std::uniform_int_distribution<int> pick(0, std::size(words)-1);
		std::vector<std::string> result;
		std::size_t total = 0;
		while(total<corpus_size)
		{
			std::string line = words[pick(random)];
			// Five of twenty values, so about one line in four gets a second word after an
			// underscore.
			if(pick(random)<5)
				line += std::string("_")+words[pick(random)];
			// Counts a newline per line; the loop stops once total reaches corpus_size, so the
			// corpus ends up slightly larger.
			total += line.size()+1;
			result.push_back(line);
		}
		return result;
	}();
	return lines;
}

// One text of about n bytes whose only match of the search pattern is at its end.
std::string search_text(std::size_t n)
{
	std::string text;
	std::mt19937 random(7);
	std::uniform_int_distribution<int> letter('a', 'z');
	while(text.size()+16<n)
	{
		for(int i=0; i<8; ++i)
			text += static_cast<char>(letter(random));
		// When the size is not a multiple of 3, "_x " follows; x is no digit, so it never
		// completes a match.
		text += (text.size()%3 ? "_x " : " ");
	}
	return text+"ending_2026";
}

const char search_pattern[] = "([a-z]+)_([0-9]+)";

// Bytes per pass times passes, so the reported rate is in bytes per second.
void set_throughput(benchmark::State& state, std::size_t bytes)
{
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations()*bytes));
}

// Counts each line plus one byte, as corpus_lines does while building.
std::size_t corpus_bytes()
{
	std::size_t bytes = 0;
	for(const std::string& line: corpus_lines())
		bytes += line.size()+1;
	return bytes;
}

// Each iteration compiles the pattern and throws the result away.
void BM_Compile_Vyn(benchmark::State& state, const char* pattern)
{
	for(auto _: state)
		benchmark::DoNotOptimize(Vyn::Regex(pattern));
}

void BM_Compile_StdRegex(benchmark::State& state, const char* pattern)
{
	for(auto _: state)
		benchmark::DoNotOptimize(std::regex(pattern));
}

void BM_Compile_RE2(benchmark::State& state, const char* pattern)
{
	for(auto _: state)
	{
		// RE2 reports a failed compile through ok() instead of throwing.
		RE2 regex(pattern);
		benchmark::DoNotOptimize(regex.ok());
	}
}

// Every line is matched with all its groups, as Regex::match always reports them.
void BM_Lines_Vyn(benchmark::State& state, const char* pattern)
{
	// Compiled once, outside the timing.
	const Vyn::Regex regex(pattern);
	std::size_t found = 0;
	for(auto _: state)
		for(const std::string& line: corpus_lines())
			found += !regex.match(line).empty();
	// Total matches divided by iterations gives matches per pass over the corpus.
	state.counters["matches"] = found/state.iterations();
	set_throughput(state, corpus_bytes());
}

void BM_Lines_StdRegex(benchmark::State& state, const char* pattern)
{
	const std::regex regex(pattern);
	std::size_t found = 0;
	for(auto _: state)
		for(const std::string& line: corpus_lines())
		{
			std::smatch match;
			// regex_search finds a match anywhere in the line; only ^ and $ tie it to the ends.
			found += std::regex_search(line, match, regex);
		}
	state.counters["matches"] = found/state.iterations();
	set_throughput(state, corpus_bytes());
}

void BM_Lines_RE2(benchmark::State& state, const char* pattern)
{
	const RE2 regex(pattern);
	// One slot per capturing group plus the whole match, so RE2 also extracts every group.
	std::vector<re2::StringPiece> groups(regex.NumberOfCapturingGroups()+1);
	std::size_t found = 0;
	for(auto _: state)
		for(const std::string& line: corpus_lines())
			found += regex.Match(line, 0, line.size(), RE2::UNANCHORED, groups.data(), groups.size());
	state.counters["matches"] = found/state.iterations();
	set_throughput(state, corpus_bytes());
}

// One search over a whole text whose match is at its end: time should grow with its length.
void BM_Search_Vyn(benchmark::State& state)
{
	// The text length is the benchmark's range argument.
	const std::string text = search_text(state.range(0));
	const Vyn::Regex regex(search_pattern);
	for(auto _: state)
		benchmark::DoNotOptimize(regex.match(text));
	set_throughput(state, text.size());
}

void BM_Search_StdRegex(benchmark::State& state)
{
	const std::string text = search_text(state.range(0));
	const std::regex regex(search_pattern);
	for(auto _: state)
	{
		std::smatch match;
		benchmark::DoNotOptimize(std::regex_search(text, match, regex));
	}
	set_throughput(state, text.size());
}

void BM_Search_RE2(benchmark::State& state)
{
	const std::string text = search_text(state.range(0));
	const RE2 regex(search_pattern);
	// The whole match plus the pattern's two groups.
	re2::StringPiece groups[3];
	for(auto _: state)
		benchmark::DoNotOptimize(regex.Match(text, 0, text.size(), RE2::UNANCHORED, groups, 3));
	set_throughput(state, text.size());
}

int register_all()
{
	for(const Pattern& pattern: patterns)
	{
		const std::string name = pattern.name;
		benchmark::RegisterBenchmark(("Compile_Vyn/"+name).c_str(), BM_Compile_Vyn, pattern.text);
		benchmark::RegisterBenchmark(("Compile_StdRegex/"+name).c_str(), BM_Compile_StdRegex, pattern.text);
		benchmark::RegisterBenchmark(("Compile_RE2/"+name).c_str(), BM_Compile_RE2, pattern.text);
	}
	for(const Pattern& pattern: patterns)
	{
		const std::string name = pattern.name;
		benchmark::RegisterBenchmark(("Lines_Vyn/"+name).c_str(), BM_Lines_Vyn, pattern.text)->Unit(benchmark::kMillisecond);
		benchmark::RegisterBenchmark(("Lines_StdRegex/"+name).c_str(), BM_Lines_StdRegex, pattern.text)->Unit(benchmark::kMillisecond);
		benchmark::RegisterBenchmark(("Lines_RE2/"+name).c_str(), BM_Lines_RE2, pattern.text)->Unit(benchmark::kMillisecond);
	}
	// Runs each search at 128 KiB, 256 KiB, 512 KiB and 1 MiB.
	for(auto* search: {BM_Search_Vyn, BM_Search_StdRegex, BM_Search_RE2})
		benchmark::RegisterBenchmark(search==BM_Search_Vyn ? "Search_Vyn" : search==BM_Search_RE2 ? "Search_RE2" : "Search_StdRegex", search)
			->RangeMultiplier(2)->Range(128<<10, corpus_size)->Unit(benchmark::kMillisecond);
	return 0;
}

// Initializing this namespace-scope value runs register_all before main, so BENCHMARK_MAIN finds
// all the benchmarks.
const int registered = register_all();

} // namespace

BENCHMARK_MAIN();
