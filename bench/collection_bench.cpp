// Collection lookups against a hash map, and loading small files from a pack against a directory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/key_error.h"
#include "datafile/collection.h"
#include "datafile/directory_source.h"
#include "datafile/load_value.h"
#include "datafile/object_loader.h"
#include "datafile/pack_source.h"

namespace {

using namespace Vyn;
using namespace Vyn::DataFile;

// Filled from statements by its Loader; the pack and directory files written below use exactly
// these three statements.
struct Item
{
	unsigned count = 0;
	float scale = 0;
	std::string label;

	class Loader: public ObjectLoader<Item>
	{
	public:
		explicit Loader(Item& item): ObjectLoader<Item>(item)
		{
			add("count", &Item::count);
			add("scale", &Item::scale);
			add("label", &Item::label);
		}
	};
};

constexpr int item_count = 10000;
constexpr int file_count = 1000;

std::string item_name(int i)
{
	// For example 42 gives "item42.item".
	return "item"+std::to_string(i)+".item";
}

std::vector<std::string> names(int count)
{
	std::vector<std::string> result;
	for(int i=0; i<count; ++i)
		result.push_back(item_name(i));
	return result;
}

void BM_collection_get_hit(benchmark::State& state)
{
	Collection collection;
	collection.add_type<Item>().set_keyword("item");
	const std::vector<std::string> keys = names(item_count);
	for(const std::string& key: keys)
		collection.add(key, new Item);

	std::size_t i = 0;
	for(auto _: state)
	{
		benchmark::DoNotOptimize(&collection.get<Item>(keys[i]));
		// 7919 and 10000 share no factor, so stepping by 7919 visits every key once before
		// repeating, in scattered order: 0, 7919, 5838, 3757, and so on.
		i = (i+7919)%keys.size();
	}
}

void BM_unordered_map_hit(benchmark::State& state)
{
	std::unordered_map<std::string, std::shared_ptr<Item>> map;
	const std::vector<std::string> keys = names(item_count);
	for(const std::string& key: keys)
		map.emplace(key, std::make_shared<Item>());

	std::size_t i = 0;
	for(auto _: state)
	{
		// Every key was inserted above, so find never returns end here.
		benchmark::DoNotOptimize(map.find(keys[i])->second.get());
		i = (i+7919)%keys.size();
	}
}

// A miss asks the type's creator and sources, then throws key_error.
void BM_collection_get_miss(benchmark::State& state)
{
	Collection collection;
	collection.add_type<Item>().set_keyword("item");
	for(const std::string& key: names(item_count))
		collection.add(key, new Item);

	for(auto _: state)
	{
		try
		{
			// This key was never added, so every iteration ends in the catch; ClobberMemory keeps
			// that path from being optimised away.
			collection.get<Item>("missing.item");
		}
		catch(const key_error&)
		{
			benchmark::ClobberMemory();
		}
	}
}

void BM_unordered_map_miss(benchmark::State& state)
{
	std::unordered_map<std::string, std::shared_ptr<Item>> map;
	for(const std::string& key: names(item_count))
		map.emplace(key, std::make_shared<Item>());

	const std::string missing = "missing.item";
	// The map's miss is only an iterator comparison, with no exception to pay for.
	for(auto _: state)
		benchmark::DoNotOptimize(map.find(missing)==map.end());
}

// The same 1,000 small files, as a directory and as a pack.
class SmallFiles
{
public:
	std::filesystem::path directory;
	std::filesystem::path pack;

	// The pack file sits beside the directory, named by appending ".pack" to its path.
	SmallFiles():
		directory(std::filesystem::temp_directory_path()/"vyn_collection_bench"),
		pack(directory.string()+".pack")
	{
		// Leftovers from an earlier run are removed, so the directory holds exactly file_count
		// files.
		std::filesystem::remove_all(directory);
		std::filesystem::create_directories(directory);

		std::string index;
		std::string data;
		for(int i=0; i<file_count; ++i)
		{
			// For i = 3 this is "count 3;\nscale 1.5;\nlabel \"file 3\";\n".
			std::string text = "count "+std::to_string(i)+";\nscale 1.5;\nlabel \"file "+std::to_string(i)+"\";\n";
			std::ofstream(directory/item_name(i)) << text;
			// Each slice gives the file's offset within the data block and its length; the offset
			// is data.size() taken before the text is appended.
			index += "file \""+item_name(i)+"\" { slice "+std::to_string(data.size())+" "+std::to_string(text.size())+"; };\n";
			data += text;
		}
		// The index comes first and the data straight after it, written in binary mode so that no
		// byte counts change.
		std::ofstream(pack, std::ios::binary) << make_index(index) << data;
	}

	~SmallFiles()
	{
		std::filesystem::remove_all(directory);
		std::filesystem::remove(pack);
	}

private:
	// Ends the file entries with base_offset and "__end", padded to the offset named.
	static std::string make_index(const std::string& body)
	{
		std::string index;
		// The written base_offset must equal the padded index length, yet writing the number
		// changes that length; the loop starts 64 bytes past the body and grows by 64 until the
		// text fits, e.g. a 1000-byte body gives offset 1064 and 1025 bytes of text, padded to
		// 1064.
		for(std::size_t offset = body.size()+64; ; offset += 64)
		{
			index = body+"base_offset "+std::to_string(offset)+";\n__end;\n";
			if(index.size()<=offset)
			{
				index.resize(offset, ' ');
				return index;
			}
		}
	}
};

void load_every_file(Collection& collection)
{
	for(int i=0; i<file_count; ++i)
		benchmark::DoNotOptimize(&collection.get<Item>(item_name(i)));
}

void BM_load_from_directory(benchmark::State& state)
{
	SmallFiles files;
	DirectorySource source;
	source.add_directory(FS::Path(files.directory.string()), true);
	for(auto _: state)
	{
		// A new collection per iteration, so items loaded in earlier iterations can't be handed
		// back from it.
		Collection collection;
		collection.add_type<Item>().set_keyword("item");
		collection.add_source(source);
		load_every_file(collection);
	}
	// One item is counted per file loaded.
	state.SetItemsProcessed(state.iterations()*file_count);
}

void BM_load_from_pack(benchmark::State& state)
{
	SmallFiles files;
	PackSource source;
	source.add_pack_file(files.pack.string());
	for(auto _: state)
	{
		Collection collection;
		collection.add_type<Item>().set_keyword("item");
		collection.add_source(source);
		load_every_file(collection);
	}
	state.SetItemsProcessed(state.iterations()*file_count);
}

BENCHMARK(BM_collection_get_hit);
BENCHMARK(BM_unordered_map_hit);
BENCHMARK(BM_collection_get_miss);
BENCHMARK(BM_unordered_map_miss);
BENCHMARK(BM_load_from_directory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_from_pack)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
