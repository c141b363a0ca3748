/*
 * Tests PackSource, which reads a pack: an index of statements in text or binary syntax naming
 * each member and its slice, ended by "__end", followed by data whose start base_offset sets. The
 * fixture registers the source with a Collection that has armature (".arma") and animation
 * (".anim") types, so members can be looked up by name or loaded as objects. memory() keeps each
 * text and its stream alive in std::list, whose elements never move. refusal adds a pack to a
 * separate PackSource and returns the data_error message, checking that nothing was listed.
 * PackFileTest writes packs to a temporary directory and counts this process's open descriptors
 * through /proc/self/fd.
 */
#include "datafile/pack_source.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "datafile/collection.h"
#include "io/memory.h"
#include "tests/io/temp_dir.h"
#include "strings/regex.h"
#include "binary_writer.h"
#include "stand_in_items.h"

namespace Vyn::DataFile {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

struct Member
{
	std::string name;
	std::string data;
	std::string statements;  // index statements inside the file's block
};

// An index naming each member with its slice, "__end", and the members' bytes
// from the data area at 256.
std::string make_pack(const std::vector<Member>& members, const std::string& extra = "base_offset 256;\n")
{
	std::string index;
	std::string data;
	for(const Member& member: members)
	{
		// Slice offsets are relative to the data area: two 8-byte members get "slice 0 8" and
		// "slice 8 8".
		index += "file \""+member.name+"\" { slice "+std::to_string(data.size())+" "+std::to_string(member.data.size())
			+"; "+member.statements+" };\n";
		data += member.data;
	}
	index += extra+"__end;\n";
	// Pads the index with spaces to exactly 256 bytes, so the data begins at the default
	// base_offset.
	index.resize(256, ' ');
	return index+data;
}

// Takes ownership of the stream; a null pointer means open found no such member.
std::string read_all(IO::Seekable* raw)
{
	if(!raw)
		return "(null)";
	std::unique_ptr<IO::Seekable> stream(raw);
	std::string text;
	// get returns a negative value at the end of the stream.
	for(int c; (c = stream->get())>=0; )
		text += static_cast<char>(c);
	return text;
}

std::string file_names(const PackSource& source)
{
	std::string names;
	for(const PackSource::FileInfo& info: source.list_files())
		names += info.name+"="+std::to_string(info.size)+" ";
	return names;
}

class PackSourceTest: public testing::Test
{
protected:
	Collection collection;
	// The suffix decides which plain members count as armatures, and the keyword is what
	// collection files use to define armatures.
	CollectionItemType<Armature>& armature = collection.add_type<Armature>().add_suffix(".arma").set_keyword("armature");
	CollectionItemType<Animation>& animation = collection.add_type<Animation>().add_suffix(".anim").set_keyword("animation");
	PackSource source;
	std::list<std::string> streams_text;
	std::list<IO::Memory> streams;

	PackSourceTest() { collection.add_source(source); }

	IO::Memory* memory(const std::string& text)
	{
		// A list keeps this string at a fixed address, so the Memory stream built over it stays
		// valid.
		const std::string& kept = streams_text.emplace_back(text);
		return &streams.emplace_back(kept.data(), kept.size());
	}

	// The message of the data_error that adding the text as "cut.pack" throws;
	// nothing of the pack may be merged.
	std::string refusal(const std::string& pack)
	{
		PackSource own;
		try
		{
			own.add_pack_io(memory(pack), "cut.pack");
		}
		catch(const data_error& error)
		{
			EXPECT_EQ(file_names(own), "");
			return error.what();
		}
		return "(added)";
	}
};

TEST_F(PackSourceTest, PlainFilesAreObjectsUnderTheirOwnNames)
{
	source.add_pack_io(memory(make_pack({
		{"rig.arma", "links 4;", ""},
		{"other", "links 5;", ""},
		{"empty.arma", "", "slice 0 0;"}})), "pack");

	// A member's size is its slice length. "empty.arma" gets a second "slice 0 0;" after the
	// generated one and ends up empty.
	EXPECT_EQ(file_names(source), "empty.arma=0 other=8 rig.arma=8 ");
	EXPECT_EQ(source.get_names(armature), (std::list<std::string>{"empty.arma", "rig.arma"}));
	EXPECT_TRUE(source.get_names(animation).empty());
	// "other" has no registered suffix, so it is listed under no type, yet it can still be loaded
	// as an animation or as an armature.
	EXPECT_TRUE(source.is_loadable(animation, "other"));
	EXPECT_EQ(read_all(source.open("rig.arma")), "links 4;");
	EXPECT_EQ(read_all(source.open("empty.arma")), "");
	EXPECT_EQ(read_all(source.open("missing")), "(null)");

	EXPECT_EQ(collection.get<Armature>("rig.arma").links, 4u);
	EXPECT_EQ(collection.get<Armature>("other").links, 5u);
	EXPECT_EQ(collection.get<Armature>("empty.arma").links, 0u);
}

TEST_F(PackSourceTest, IndexInTheBinarySyntax)
{
	using DataFileTest::BinaryWriter;
	std::string index = "__bin;\n"+BinaryWriter()
		.keyword(1, "file", "s").keyword(2, "slice", "ii").keyword(3, "base_offset", "i").keyword(4, "__end", "")
		.integer(1).string("rig.arma").integer(1).integer(2).integer(3).integer(8).integer(0)
		.integer(3).integer(100).integer(0)
		.integer(4).integer(0)
		.bytes;
	// Padding to 103 bytes puts "links 4;" where base_offset 100 plus the slice offset 3 points.
	index.resize(103, '?');
	source.add_pack_io(memory(index+"links 4;"), "pack");

	EXPECT_EQ(file_names(source), "rig.arma=8 ");
	EXPECT_EQ(collection.get<Armature>("rig.arma").links, 4u);
}

TEST_F(PackSourceTest, FileWithoutSliceIsEmpty)
{
	// With no slice, the member is empty even though data follows "__end".
	source.add_pack_io(memory("file \"a.arma\";\n__end;\nlinks 1;"), "pack");
	EXPECT_EQ(read_all(source.open("a.arma")), "");
}

TEST_F(PackSourceTest, CollectionFilesDefineTheirDeclaredObjects)
{
	// The "object" statements declare the objects that this member defines, each with its type
	// keyword.
	source.add_pack_io(memory(make_pack({
		{"set", "armature \"rock\" { links 3; };\nanimation \"walk\" { armature \"rock\"; };",
			"object \"rock\" \"armature\"; object \"walk\" \"animation\";"}})), "pack");

	EXPECT_TRUE(source.is_loadable(armature, "rock"));
	EXPECT_FALSE(source.is_loadable(animation, "rock"));
	EXPECT_FALSE(source.is_loadable(armature, "set"));
	EXPECT_EQ(source.get_names(armature), (std::list<std::string>{"rock"}));
	// "rock" names an object, not a member, so open finds nothing; the member "set" itself can
	// still be opened.
	EXPECT_EQ(read_all(source.open("rock")), "(null)");
	EXPECT_NE(read_all(source.open("set")), "(null)");

	Animation& walk = collection.get<Animation>("walk");
	// Loading "walk" reads the whole member "set", so "rock" is already in the collection with
	// status 1 and walk points at it.
	EXPECT_EQ(collection.get_status("rock", armature), 1);
	EXPECT_EQ(walk.armature, &collection.get<Armature>("rock"));
	EXPECT_EQ(walk.armature->links, 3u);
}

TEST_F(PackSourceTest, LaterIndexEntriesWin)
{
	// make_pack puts "base_offset" after the files
	source.add_pack_io(memory(make_pack({{"a.arma", "links 1;", ""}, {"a.arma", "links 2;", ""}})), "pack");
	// Both entries share a name, and the second slice is the one that opens.
	EXPECT_EQ(read_all(source.open("a.arma")), "links 2;");
}

TEST_F(PackSourceTest, LatestPackWinsAndReaddingBringsItBack)
{
	IO::Memory* first = memory(make_pack({{"a.arma", "links 1;", ""}}));
	source.add_pack_io(first, "first");
	source.add_pack_io(memory(make_pack({{"a.arma", "links 2;", ""}, {"b.arma", "links 3;", ""}})), "second");
	EXPECT_EQ(read_all(source.open("a.arma")), "links 2;");

	// Known by its stream; the index is not read again
	source.add_pack_io(first, "renamed");
	// Re-adding the first pack puts it in front again for "a.arma", while "b.arma" still comes
	// from the second pack.
	EXPECT_EQ(read_all(source.open("a.arma")), "links 1;");
	EXPECT_EQ(read_all(source.open("b.arma")), "links 3;");
}

TEST_F(PackSourceTest, FiltersSearchFileNames)
{
	std::string pack = make_pack({{"a.arma", "", ""}, {"b.anim", "", ""}, {"c.arma.old", "", ""}});
	// The filter is a regex searched within each name: "x" matches none; "\\.arma" also matches
	// "c.arma.old". An invalid pattern throws bad_regex. Each add builds a fresh stream, so files
	// from earlier adds remain.
	source.add_pack_io(memory(pack), "pack", "x");
	EXPECT_EQ(file_names(source), "");

	source.add_pack_io(memory(pack), "pack", "\\.arma");
	EXPECT_EQ(file_names(source), "a.arma=0 c.arma.old=0 ");

	EXPECT_THROW(source.add_pack_io(memory(pack), "pack", "("), bad_regex);
	source.add_pack_io(memory(pack), "pack", "^b");
	EXPECT_EQ(file_names(source), "a.arma=0 b.anim=0 c.arma.old=0 ");
}

TEST_F(PackSourceTest, ErrorsNameThePackAndTheMember)
{
	source.add_pack_io(memory(make_pack({{"bad.arma", "links 1;\nlinks \"x\";", ""}})), "data.pack");
	try
	{
		collection.get<Armature>("bad.arma");
		FAIL();
	}
	catch(const data_error& error)
	{
		// Errors inside a member are located as pack name, "/", member name and line.
		EXPECT_STREQ(error.what(), "data.pack/bad.arma:2: Vyn::DataFile::invalid_signature (links s)");
	}

	try
	{
		source.add_pack_io(memory("file \"a\" { slice 1; };"), "broken.pack");
		FAIL();
	}
	catch(const data_error& error)
	{
		// An error in the index itself names only the pack.
		EXPECT_STREQ(error.what(), "broken.pack:1: Vyn::DataFile::invalid_signature (slice i)");
	}
}

// Ranges outside every stream, each in a pack of 96 bytes.
TEST_F(PackSourceTest, BadRangesAreRefusedWhenAdded)
{
	// Without base_offset, slices count from byte 0. "early" starts at 2 + -3 = -1. In "low",
	// "huge" and "long" the start or end passes the 64-bit range, and the test expects these
	// messages.
	const struct { const char* index; const char* error; } cases[] = {
		{ "file \"negative\" { slice -2 4; };", "cut.pack: file negative starts before the start of the pack" },
		{ "file \"early\" { slice 2 0; };\nbase_offset -3;", "cut.pack: file early starts before the start of the pack" },
		{ "file \"low\" { slice -9223372036854775807 0; };\nbase_offset -2;", "cut.pack: file low starts before the start of the pack" },
		{ "file \"minus\" { slice 0 -1; };", "cut.pack: file minus has a negative length -1" },
		{ "file \"huge\" { slice 9223372036854775807 0; };\nbase_offset 1;",
			"cut.pack: file huge ends beyond byte 9223372036854775807, past the end of the pack at 96" },
		{ "file \"long\" { slice 1 9223372036854775807; };",
			"cut.pack: file long ends beyond byte 9223372036854775807, past the end of the pack at 96" },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.index);
		std::string pack = std::string(c.index)+"\n__end;\n";
		// The padding fixes the end of the pack at byte 96.
		pack.resize(96, ' ');
		EXPECT_EQ(refusal(pack), c.error);
	}
}

TEST_F(PackSourceTest, SlicesPastTheEndOfThePackAreRefusedWhenAdded)
{
	const std::string whole = make_pack({{"a.arma", "links 1;", ""}, {"b.arma", "links 2;", ""}});
	// The two members take bytes 256 to 272; cutting one byte leaves the pack ending at 271. The
	// second pack is 40 bytes long, so "slice 40 1" ends at 41.
	EXPECT_EQ(refusal(whole.substr(0, whole.size()-1)), "cut.pack: file b.arma ends at byte 272, past the end of the pack at 271");
	EXPECT_EQ(refusal("file \"far.arma\" { slice 40 1; };\n__end;\n"), "cut.pack: file far.arma ends at byte 41, past the end of the pack at 40");

	// Exactly up to the end, and where the caller's stream was.
	IO::Memory* stream = memory(whole);
	source.add_pack_io(stream, "whole.pack");
	EXPECT_EQ(file_names(source), "a.arma=8 b.arma=8 ");
	EXPECT_EQ(read_all(source.open("b.arma")), "links 2;");
}

class PackFileTest: public PackSourceTest
{
protected:
	IO::Test::TempDir scratch;
	fs::path path = scratch.path/"test.pack";

	std::string write(const std::string& text)
	{
		// Binary mode, so the bytes land exactly as given; the full path is returned for
		// add_pack_file.
		std::ofstream(path, std::ios::binary) << text;
		return path.string();
	}

	static int open_files()
	{
		int count = 0;
		// The count includes the descriptor held by the iterator itself, but that is the same on
		// every call, so differences are what the tests compare.
		for(auto i = fs::directory_iterator("/proc/self/fd"); i!=fs::directory_iterator(); ++i)
			++count;
		return count;
	}
};

TEST_F(PackFileTest, EachOpenHasItsOwnHandle)
{
	std::string name = write(make_pack({{"a.arma", "links 6;", ""}}));
	const int before = open_files();
	std::unique_ptr<IO::Seekable> stream;
	{
		PackSource own;
		// Adding a pack file does not keep it open; each open takes its own descriptor, and that
		// descriptor outlives the PackSource.
		own.add_pack_file(name);
		EXPECT_EQ(open_files(), before);
		stream.reset(own.open("a.arma"));
		EXPECT_EQ(open_files(), before+1);
	}
	EXPECT_EQ(read_all(stream.release()), "links 6;");
	// Deleting the stream in read_all closes its descriptor.
	EXPECT_EQ(open_files(), before);

	source.add_pack_file(name);
	EXPECT_EQ(collection.get<Armature>("a.arma").links, 6u);
	EXPECT_EQ(open_files(), before);
}

// Ranges are refused when a pack is added; a file entry made by hand can still hold one.
TEST_F(PackFileTest, RejectedSliceClosesThePackFile)
{
	// A Pack made directly, with a null first argument and an empty file, holding an entry of
	// length -1.
	PackSource::Pack pack(nullptr, write(""));
	PackSource::File& file = pack.files.emplace_back(&pack, "negative");
	file.length = -1;
	const int before = open_files();
	// open_file throws std::invalid_argument and leaves the descriptor count unchanged.
	EXPECT_THROW(PackSource::open_file(file), std::invalid_argument);
	EXPECT_EQ(open_files(), before);
}

TEST_F(PackFileTest, PackCutShortIsRefusedEveryTimeItIsAdded)
{
	const std::string whole = make_pack({{"a.arma", "links 1;", ""}});
	// The 264-byte pack is cut to 261 bytes, so the member's slice ends past the end.
	const std::string name = write(whole.substr(0, whole.size()-3));
	// A refused pack is not remembered, so each attempt reads the index again and fails with the
	// same message.
	for(int attempt=0; attempt<2; ++attempt)
	{
		try
		{
			source.add_pack_file(name);
			ADD_FAILURE() << "added";
		}
		catch(const data_error& error)
		{
			EXPECT_EQ(error.what(), name+": file a.arma ends at byte 264, past the end of the pack at 261");
		}
	}
	EXPECT_EQ(file_names(source), "");
}

TEST_F(PackFileTest, MissingPackIsReportedOnce)
{
	try
	{
		source.add_pack_file(path.string());
		FAIL();
	}
	catch(const IO::file_not_found& error)
	{
		// The message is the missing path itself.
		EXPECT_EQ(error.what(), path.string());
	}
	// The second add of the missing path throws nothing and lists no files.
	source.add_pack_file(path.string());
	EXPECT_EQ(file_names(source), "");
}

} // namespace
} // namespace Vyn::DataFile
