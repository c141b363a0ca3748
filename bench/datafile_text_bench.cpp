// Reading 10 MiB of text statements: into statements, through a loader, beside from_chars splitting and libconfig++.
#include <charconv>
#include <random>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>
#include <libconfig.h++>

#include "datafile/loader.h"
#include "datafile/parser.h"
#include "io/memory.h"
#include "strings/format.h"

using namespace Vyn;

namespace {

constexpr std::size_t target_size = 10<<20;

// All twenty are registered on the loader, though the text uses only "vertex" and "normal", so
// each lookup searches a table of twenty.
const char* const keywords[] = {
	"vertex", "normal", "texcoord", "color", "tangent", "binormal", "weight", "joint", "index", "offset",
	"scale", "rotation", "position", "velocity", "mass", "radius", "width", "height", "depth", "speed"};

struct Line
{
	const char* keyword;
	float values[3];
};

// Mostly vertices, with a normal every fourth line; the same lines for every contender.
const std::vector<Line>& lines()
{
	static const std::vector<Line> generated = [] {
		// A fixed seed gives the same lines on every run.
		std::mt19937 random(7);
		// Dividing by 8 gives multiples of 0.125 from -8 to 8, exact in float and short in %g.
		std::uniform_int_distribution<int> eighths(-64, 64);
		std::vector<Line> v;
		std::size_t size = 0;
		while(size<target_size)
		{
			Line line{v.size()%4==3 ? "normal" : "vertex", {}};
			for(float& value: line.values)
				value = eighths(random)/8.0f;
			v.push_back(line);
			// Counts 24 bytes per line rather than measuring the text, so the result is only
			// roughly target_size.
			size += 24;
		}
		return v;
	}();
	return generated;
}

std::string number(float value)
{
	std::string text = format("%g", value);
	// %g drops the point from whole numbers, e.g. 3 prints as "3"; appending ".0" makes every
	// value a float literal, which matters to libconfig, where "3" is an integer.
	if(text.find('.')==std::string::npos)
		text += ".0";
	return text;
}

const std::string& data_file_text()
{
	static const std::string text = [] {
		std::string t;
		for(const Line& line: lines())
			t += format("%s %s %s %s;\n", line.keyword, number(line.values[0]), number(line.values[1]),
				number(line.values[2]));
		return t;
	}();
	return text;
}

const std::string& libconfig_text()
{
	static const std::string text = [] {
		std::string t = "statements = (\n";
		bool first = true;
		for(const Line& line: lines())
		{
			// Each statement becomes a libconfig list holding the keyword string and three
			// numbers, with a comma before every entry but the first.
			t += format("%s(\"%s\", %s, %s, %s)\n", first ? "" : ",", line.keyword, number(line.values[0]),
				number(line.values[1]), number(line.values[2]));
			first = false;
		}
		return t+");\n";
	}();
	return text;
}

class MeshLoader: public DataFile::Loader
{
public:
	float sum = 0;
	unsigned count = 0;

	MeshLoader()
	{
		for(const char* keyword: keywords)
			add(keyword, &MeshLoader::triple);
	}

private:
	// Every keyword maps here, so each statement must carry exactly three floats.
	void triple(float x, float y, float z)
	{
		sum += x+y+z;
		++count;
	}
};

void set_counters(benchmark::State& state, std::size_t bytes)
{
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations()*bytes));
}

void BM_ParseStatements(benchmark::State& state)
{
	const std::string& text = data_file_text();
	for(auto _: state)
	{
		IO::Memory stream(text.data(), text.size());
		DataFile::Parser parser(stream, "bench");
		unsigned count = 0;
		// Counts only statements the parser marks valid.
		while(parser)
			count += parser.parse().valid;
		benchmark::DoNotOptimize(count);
	}
	set_counters(state, text.size());
}
BENCHMARK(BM_ParseStatements)->Unit(benchmark::kMillisecond);

void BM_LoadThroughLoader(benchmark::State& state)
{
	const std::string& text = data_file_text();
	for(auto _: state)
	{
		IO::Memory stream(text.data(), text.size());
		DataFile::Parser parser(stream, "bench");
		MeshLoader loader;
		loader.load(parser);
		benchmark::DoNotOptimize(loader.sum);
	}
	set_counters(state, text.size());
}
BENCHMARK(BM_LoadThroughLoader)->Unit(benchmark::kMillisecond);

// The floor: split at ';' and blanks, numbers by from_chars, no checks beyond that.
void BM_SplitFromChars(benchmark::State& state)
{
	const std::string& text = data_file_text();
	for(auto _: state)
	{
		float sum = 0;
		unsigned count = 0;
		const char* pos = text.data();
		const char* end = pos+text.size();
		while(pos<end)
		{
			// Skips the blanks and newline before the keyword.
			while(pos<end && (*pos==' ' || *pos=='\n'))
				++pos;
			const char* word = pos;
			while(pos<end && *pos!=' ' && *pos!=';')
				++pos;
			std::string_view keyword(word, pos-word);
			// Each pass steps over one separator, then parses a float; from_chars stops at the
			// next blank or ';'.
			while(pos<end && *pos!=';')
			{
				++pos;
				float value = 0;
				pos = std::from_chars(pos, end, value).ptr;
				sum += value;
			}
			// Steps past the ';'.
			++pos;
			// After the final newline the loop runs once more with an empty keyword, which is not
			// counted.
			count += !keyword.empty();
		}
		benchmark::DoNotOptimize(sum);
		benchmark::DoNotOptimize(count);
	}
	set_counters(state, text.size());
}
BENCHMARK(BM_SplitFromChars)->Unit(benchmark::kMillisecond);

void BM_Libconfig(benchmark::State& state)
{
	const std::string& text = libconfig_text();
	for(auto _: state)
	{
		libconfig::Config config;
		// readString throws libconfig::ParseException on malformed text.
		config.readString(text);
		const libconfig::Setting& statements = config.lookup("statements");
		float sum = 0;
		for(int i = 0; i<statements.getLength(); ++i)
		{
			const libconfig::Setting& statement = statements[i];
			const char* keyword = statement[0];
			benchmark::DoNotOptimize(keyword);
			for(int j = 1; j<statement.getLength(); ++j)
				sum += static_cast<float>(statement[j]);
		}
		benchmark::DoNotOptimize(sum);
	}
	// The data-file text's size is reported even though the libconfig text is longer, so MB/s
	// compares the same content.
	set_counters(state, data_file_text().size());
}
BENCHMARK(BM_Libconfig)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
