// One statement tree as binary (loaded directly and parsed), as text and as JSON, with JSON also read by RapidJSON and nlohmann-json.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>

#include <string>

#include "datafile/loader.h"
#include "datafile/parser.h"
#include "io/memory.h"
#include "tests/datafile/binary_writer.h"

namespace {

using namespace Vyn::DataFile;

constexpr int item_count = 2000;

struct Item
{
	std::string name;
	// Left uninitialised; every field is set by ItemLoader when an item is loaded.
	float x, y, z;
	int count;
	bool visible;
};

class ItemLoader: public Loader
{
public:
	// Holds only the latest item, since each item statement overwrites every field.
	Item item;

	ItemLoader()
	{
		add("name", &ItemLoader::name);
		add("x", &ItemLoader::x);
		add("y", &ItemLoader::y);
		add("z", &ItemLoader::z);
		add("count", &ItemLoader::count);
		add("visible", &ItemLoader::visible);
	}

private:
	void name(const std::string& n) { item.name = n; }
	void x(float v) { item.x = v; }
	void y(float v) { item.y = v; }
	void z(float v) { item.z = v; }
	void count(int c) { item.count = c; }
	void visible(bool v) { item.visible = v; }
};

// Keeps nothing: each item goes through the same item loader.
class SceneLoader: public Loader
{
public:
	// A single item loader serves every item statement, so nothing accumulates across items.
	ItemLoader items;

	explicit SceneLoader(const std::string& keyword)
	{
		add(keyword, &SceneLoader::item);
	}

private:
	// Hands the current statement's block to the shared item loader.
	void item() { load_sub_with(items); }
};

std::string item_name(int i)
{
	return "item"+std::to_string(i);
}

float coordinate(int i)
{
	// Cycles from 0 to 24.75 in steps of 0.25, all exact in float; e.g. i = 105 gives 5 × 0.25 =
	// 1.25.
	return static_cast<float>(i%100)*0.25f;
}

std::string make_text()
{
	std::string text;
	for(int i = 0; i<item_count; ++i)
		text += "item\n{\n\tname \""+item_name(i)+"\";\n\tx "+std::to_string(coordinate(i))+";\n\ty 1.5;\n\tz -2.75;\n\tcount "
			+std::to_string(i)+";\n\tvisible true;\n};\n";
	return text;
}

std::string make_json()
{
	std::string json = "{\"items\": [\n";
	for(int i = 0; i<item_count; ++i)
		json += std::string(i ? ",\n" : "")+"\t{\"name\": \""+item_name(i)+"\", \"x\": "+std::to_string(coordinate(i))
			+", \"y\": 1.5, \"z\": -2.75, \"count\": "+std::to_string(i)+", \"visible\": true}";
	return json+"\n]}\n";
}

std::string make_binary()
{
	DataFileTest::BinaryWriter writer;
	// A header statement, then seven keyword entries of id, name and letters; the letters match
	// the value types the loader's setters take, and "item" takes none.
	writer.raw("__bin;\n")
		.keyword(1, "item", "").keyword(2, "name", "s").keyword(3, "x", "f").keyword(4, "y", "f")
		.keyword(5, "z", "f").keyword(6, "count", "i").keyword(7, "visible", "b");
	for(int i = 0; i<item_count; ++i)
		writer.integer(1).integer(6)
			.integer(2).string(item_name(i)).integer(0)
			.integer(3).single(coordinate(i)).integer(0)
			.integer(4).single(1.5f).integer(0)
			.integer(5).single(-2.75f).integer(0)
			.integer(6).integer(i).integer(0)
			.integer(7).raw(std::string(1, '\1')).integer(0);
	return writer.bytes;
}

void parse_all(benchmark::State& state, const std::string& data)
{
	for(auto _: state)
	{
		// A fresh stream and parser per iteration, so each pass reads the data from its start.
		Vyn::IO::Memory stream(data.data(), data.size());
		Parser parser(stream, "bench");
		while(parser)
			benchmark::DoNotOptimize(parser.parse());
	}
	state.SetBytesProcessed(state.iterations()*data.size());
}

void load_all(benchmark::State& state, const std::string& data, const std::string& keyword)
{
	for(auto _: state)
	{
		Vyn::IO::Memory stream(data.data(), data.size());
		Parser parser(stream, "bench");
		SceneLoader loader(keyword);
		loader.load(parser);
		// Only the last item survives, which is enough to keep the loading from being optimised
		// away.
		benchmark::DoNotOptimize(loader.items.item);
	}
	state.SetBytesProcessed(state.iterations()*data.size());
}

void BM_BinaryDirectLoad(benchmark::State& state)
{
	// The data is built once, outside load_all's timed loop.
	load_all(state, make_binary(), "item");
}
BENCHMARK(BM_BinaryDirectLoad);

void BM_BinaryParse(benchmark::State& state)
{
	parse_all(state, make_binary());
}
BENCHMARK(BM_BinaryParse);

void BM_TextLoad(benchmark::State& state)
{
	load_all(state, make_text(), "item");
}
BENCHMARK(BM_TextLoad);

void BM_TextParse(benchmark::State& state)
{
	parse_all(state, make_text());
}
BENCHMARK(BM_TextParse);

void BM_JsonParse(benchmark::State& state)
{
	parse_all(state, make_json());
}
BENCHMARK(BM_JsonParse);

void BM_RapidJsonParse(benchmark::State& state)
{
	const std::string json = make_json();
	for(auto _: state)
	{
		rapidjson::Document document;
		document.Parse(json.c_str());
		// RapidJSON parses the null-terminated c_str; the whole DOM is built and thrown away each
		// iteration.
		benchmark::DoNotOptimize(document.HasParseError());
	}
	state.SetBytesProcessed(state.iterations()*json.size());
}
BENCHMARK(BM_RapidJsonParse);

void BM_NlohmannJsonParse(benchmark::State& state)
{
	const std::string json = make_json();
	for(auto _: state)
		benchmark::DoNotOptimize(nlohmann::json::parse(json));
	state.SetBytesProcessed(state.iterations()*json.size());
}
BENCHMARK(BM_NlohmannJsonParse);

} // namespace

BENCHMARK_MAIN();
