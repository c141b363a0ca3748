/*
 * Tests DirectorySource: name lookup over the directories added to it, which directory wins
 * depending on the replace flag, listing names by type suffix, keeping every request inside the
 * directories, and error reporting. The fixture creates a scratch directory, a Collection with an
 * Armature type for .arma, and a source already added to that collection, so a get on the
 * collection reaches the directories.
 */
#include "datafile/directory_source.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "core/system_error.h"
#include "datafile/collection.h"
#include "io/seekable.h"
#include "tests/io/temp_dir.h"
#include "stand_in_items.h"

namespace Vyn::DataFile {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

class DirectorySourceTest: public testing::Test
{
protected:
	IO::Test::TempDir scratch;
	// Initialised from scratch, which is declared just before it; armature likewise depends on
	// collection being declared first.
	fs::path root = scratch.path;
	Collection collection;
	CollectionItemType<Armature>& armature = collection.add_type<Armature>().add_suffix(".arma");
	DirectorySource source;

	DirectorySourceTest() { collection.add_source(source); }

	// Creates the directory if needed, writes the file and returns the directory path for
	// add_directory. An empty dir writes into root itself.
	std::string write(const std::string& dir, const std::string& name, const std::string& text)
	{
		fs::create_directories(root/dir);
		std::ofstream(root/dir/name) << text;
		return (root/dir).string();
	}

	// Reads until get returns a negative value. "(null)" marks a name that open refused.
	std::string read_all(const std::string& name)
	{
		std::unique_ptr<IO::Seekable> stream(source.open(name));
		if(!stream)
			return "(null)";
		std::string text;
		for(int c; (c = stream->get())>=0; )
			text += static_cast<char>(c);
		return text;
	}
};

TEST_F(DirectorySourceTest, FreshSourceHoldsNothing)
{
	EXPECT_TRUE(source.get_names(armature).empty());
	EXPECT_FALSE(source.is_loadable(armature, "a.arma"));
	EXPECT_EQ(source.open("a.arma"), nullptr);
	// Loading a name the source does not have adds nothing: the status stays 0.
	source.load(collection, armature, "a.arma");
	EXPECT_EQ(collection.get_status("a.arma", armature), 0);
}

TEST_F(DirectorySourceTest, ReplaceDecidesWhichDirectoryWins)
{
	std::string one = write("one", "a.arma", "links 1;");
	std::string two = write("two", "a.arma", "links 2;");

	DirectorySource keep;
	// With replace false, the directory added first keeps the name (links 1); with true, the later
	// directory takes it over.
	keep.add_directory(FS::Path(one), false);
	keep.add_directory(FS::Path(two), false);
	DirectorySource replace;
	replace.add_directory(FS::Path(one), true);
	replace.add_directory(FS::Path(two), true);

	keep.load(collection, armature, "a.arma");
	EXPECT_EQ(collection.get<Armature>("a.arma").links, 1u);
	FS::Path path;
	ASSERT_TRUE(replace.lookup_file("a.arma", path));
	EXPECT_EQ(path, FS::Path(two)/FS::Path("a.arma"));
}

TEST_F(DirectorySourceTest, EntriesAreBareNamesWithCaseKept)
{
	std::string dir = write("data", "Rig.arma", "links 3;");
	write("data", "notes.txt", "text");
	// A subdirectory is created whose own name ends in .arma and which holds an entry inner.arma.
	fs::create_directories(root/"data"/"b.arma"/"inner.arma");
	source.add_directory(FS::Path(dir), true);

	// Names are listed by the .arma suffix with their case kept, so notes.txt is left out while
	// the directory b.arma is included.
	EXPECT_EQ(source.get_names(armature), (std::list<std::string>{"Rig.arma", "b.arma"}));
	// is_loadable ignores the suffix, reaches nothing inside subdirectories and compares names
	// with their case.
	EXPECT_TRUE(source.is_loadable(armature, "notes.txt"));
	EXPECT_FALSE(source.is_loadable(armature, "inner.arma"));
	EXPECT_FALSE(source.is_loadable(armature, "rig.arma"));
	EXPECT_EQ(read_all("notes.txt"), "text");
	EXPECT_EQ(collection.get<Armature>("Rig.arma").links, 3u);
}

TEST_F(DirectorySourceTest, RequestsNeverLeaveTheDirectory)
{
	write("", "secret.arma", "links 9;");
	std::string dir = write("data", "a.arma", "links 1;");
	// These files have a backslash and a colon in their names; get_names leaves them out.
	write("data", "..\\secret.arma", "links 8;");
	write("data", "c:", "links 7;");
	source.add_directory(FS::Path(dir), true);

	EXPECT_EQ(source.get_names(armature), (std::list<std::string>{"a.arma"}));
	// Parent references written with either slash, a drive-like name and a subdirectory path are
	// all refused.
	for(const char* name: {"../secret.arma", "..\\secret.arma", "c:", "data/a.arma"})
	{
		SCOPED_TRACE(name);
		EXPECT_FALSE(source.is_loadable(armature, name));
		EXPECT_EQ(read_all(name), "(null)");
	}
}

TEST_F(DirectorySourceTest, Errors)
{
	// Adding a directory that does not exist throws system_error.
	EXPECT_THROW(source.add_directory(FS::Path((root/"missing").string()), true), system_error);

	std::string dir = write("data", "bad.arma", "links 1;\nlinks true;");
	write("data", "gone.arma", "");
	source.add_directory(FS::Path(dir), true);
	FS::Path bad;
	source.lookup_file("bad.arma", bad);
	try
	{
		collection.get<Armature>("bad.arma");
		FAIL();
	}
	catch(const data_error& error)
	{
		EXPECT_EQ(error.what(), bad.str()+":2: Vyn::DataFile::invalid_signature (links b)");
	}

	// The file is removed after the directory was added. The test expects lookup_file still to
	// give a path, and open to throw file_not_found naming that path.
	fs::remove(root/"data"/"gone.arma");
	FS::Path gone;
	source.lookup_file("gone.arma", gone);
	try
	{
		source.open("gone.arma");
		FAIL();
	}
	catch(const IO::file_not_found& error)
	{
		EXPECT_EQ(error.what(), gone.str());
	}
}

} // namespace
} // namespace Vyn::DataFile
