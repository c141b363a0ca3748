/*
 * Checks the data pack made from data/ against the directory itself. The pack must list exactly
 * the directory's files, and each packed file must read back with the same bytes as the original.
 * A collection-definition file's items must be loadable under their own statement keyword and not
 * under another one. Both tests open the pack with PackSource and compare its contents with files
 * read through IO::File.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <memory>
#include <string>

#include "datafile/collection_item_type.h"
#include "datafile/pack_source.h"
#include "datafile/parser.h"
#include "fs/dir.h"
#include "io/file.h"
#include "tests/datafile/stand_in_items.h"

namespace {

using namespace Vyn;

// The pack that tools/data/make_pack.py makes of data/ at build time.
const std::string pack_path = VYN_DATA_PACK;
// The production data directory, three levels above the test data directory.
const std::string data_dir = std::string(VYN_TEST_DATA_DIR)+"/../../../data";

std::string read_all(IO::Base& stream)
{
	std::string bytes;
	char buffer[16384];
	// The loop ends at a zero read; the stream is read 16 KiB at a time.
	while(std::size_t n = stream.read(buffer, sizeof(buffer)))
		bytes.append(buffer, n);
	return bytes;
}

TEST(DataPackTest, every_file_reads_back_with_its_bytes)
{
	DataFile::PackSource source;
	source.add_pack_file(pack_path);

	std::list<std::string> names = FS::list_files(data_dir);
	// Only the directory listing is sorted; the pack's names are compared in the order list_files
	// returns them, so that order must already be sorted.
	names.sort();
	std::list<std::string> packed;
	for(const DataFile::PackSource::FileInfo& info: source.list_files())
		packed.push_back(info.name);
	ASSERT_EQ(packed, names);

	for(const std::string& name: names)
	{
		SCOPED_TRACE(name);
		IO::File original(data_dir+"/"+name);
		std::unique_ptr<IO::Seekable> stream(source.open(name));
		ASSERT_NE(stream, nullptr);
		const std::string packed_bytes = read_all(*stream);
		const std::string original_bytes = read_all(original);
		ASSERT_EQ(packed_bytes.size(), original_bytes.size());
		const auto mismatch = std::mismatch(packed_bytes.begin(), packed_bytes.end(), original_bytes.begin()).first;
		// The offset of the first byte that differs; it equals the size when all bytes match, so a
		// failure shows where the contents part.
		EXPECT_EQ(mismatch-packed_bytes.begin(), std::ssize(packed_bytes)) << "first differing byte";
	}
}

// In a pack the items of a collection-definition file are found by name, so
// the index declares each with its statement keyword; plain files are items
// under their own names.
TEST(DataPackTest, collection_items_are_declared_with_their_keywords)
{
	DataFile::PackSource source;
	source.add_pack_file(pack_path);

	const std::string definitions = "velvetmoor2019.qzr";
	IO::File file(data_dir+"/"+definitions);
	DataFile::Parser parser(file, definitions);
	unsigned items = 0;
	for(DataFile::Statement st = parser.parse(); st.valid; st = parser.parse(), ++items)
	{
		// The first argument of each statement is the item's name.
		const std::string name = st.args.at(0).data.value<std::string>();
		SCOPED_TRACE(name);
		DataFile::CollectionItemType<DataFile::Testing::Armature> type;
		type.set_keyword(st.keyword);
		EXPECT_TRUE(source.is_loadable(type, name));
		// Switches to a keyword the item was not declared with; camera and mesh take each other's
		// place, so the new keyword always differs.
		type.set_keyword(st.keyword=="camera" ? "mesh" : "camera");
		EXPECT_FALSE(source.is_loadable(type, name));
	}
	EXPECT_GT(items, 0u);

	DataFile::CollectionItemType<DataFile::Testing::Armature> plain;
	EXPECT_TRUE(source.is_loadable(plain, "velvetmoor2019.seq"));
	// Under a plain type, the definitions file is not an item of its own.
	EXPECT_FALSE(source.is_loadable(plain, definitions));
}

} // namespace
