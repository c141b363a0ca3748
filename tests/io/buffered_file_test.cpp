// Tests of buffered files: the caller's position, end of file and write-back.
#include <gtest/gtest.h>

#include "io/buffered_file.h"
#include "temp_dir.h"

using namespace Vyn::IO;
using Vyn::IO::Test::TempDir;

TEST(BufferedFile, GetlineMovesThePositionPastTheNewline)
{
	TempDir dir;
	// tell reports the caller's position, not how far the file was read ahead: 4 after "abc\n",
	// then 8 after "last", which has no newline.
	BufferedFile file(dir.make("f", "abc\nlast"));
	std::string line;
	EXPECT_TRUE(file.getline(line));
	EXPECT_EQ(file.tell(), 4);
	EXPECT_TRUE(file.getline(line));
	EXPECT_EQ(line, "last");
	EXPECT_EQ(file.tell(), 8);
	EXPECT_FALSE(file.getline(line));
	EXPECT_TRUE(file.eof());
}

TEST(BufferedFile, SeekFromCurrentCountsFromTheCallersPosition)
{
	TempDir dir;
	BufferedFile file(dir.make("f", "0123456789"));
	EXPECT_EQ(file.get(), '0');
	// FROM_CURRENT counts from the caller's position 1, giving 4. FROM_END counts back from the
	// size 10, giving 8.
	EXPECT_EQ(file.seek(3, FROM_CURRENT), 4);
	EXPECT_EQ(file.get(), '4');
	EXPECT_EQ(file.seek(-2, FROM_END), 8);
	EXPECT_EQ(file.get(), '8');
	EXPECT_EQ(file.tell(), 9);
}

TEST(BufferedFile, SeekBackAfterTheEndDeliversDataAgain)
{
	TempDir dir;
	// After reading to the end, seeking to 0 clears eof() and the data is delivered again.
	// Reaching the end a second time, through get, signals again, so eofs becomes 2.
	BufferedFile file(dir.make("f", "one\ntwo\n"));
	int eofs = 0;
	file.signal_eof_reached.connect([&] { ++eofs; });
	std::string line;
	while(file.getline(line)) { }
	EXPECT_TRUE(file.eof());
	EXPECT_EQ(eofs, 1);

	EXPECT_EQ(file.seek(0, FROM_BEGIN), 0);
	EXPECT_FALSE(file.eof());
	EXPECT_TRUE(file.getline(line));
	EXPECT_EQ(line, "one");

	while(file.get()!=-1) { }
	file.seek(0, FROM_BEGIN);
	EXPECT_EQ(file.get(), 'o');
	EXPECT_EQ(eofs, 2);
}

TEST(BufferedFile, WritesReachTheFileOnSeekAndClose)
{
	TempDir dir;
	{
		// The 11 bytes stay buffered until the seek writes them out, so the file is empty before
		// the seek and full after it. The put overwrites position 6, and the read after it still
		// returns the rest of the file. The changed byte is on disk once the object is destroyed.
		BufferedFile file(dir.file("f"), MODE_READ_WRITE);
		file.write("hello world", 11);
		EXPECT_EQ(dir.contents("f"), "");
		file.seek(6, FROM_BEGIN);
		EXPECT_EQ(dir.contents("f"), "hello world");
		EXPECT_EQ(file.put('W'), 1u);
		EXPECT_EQ(file.tell(), 7);
		char out[4] = { };
		EXPECT_EQ(file.read(out, 4), 4u);
		EXPECT_EQ(std::string(out, 4), "orld");
	}
	EXPECT_EQ(dir.contents("f"), "hello World");
}

TEST(BufferedFile, ChecksTheModeBeforeBuffering)
{
	TempDir dir;
	// The default mode is read-only, so writes are refused before anything is buffered and the
	// position stays at 0.
	BufferedFile file(dir.make("f", "x"));
	EXPECT_THROW(file.write("y", 1), invalid_access);
	EXPECT_THROW(file.put('y'), invalid_access);
	EXPECT_EQ(file.tell(), 0);
}

TEST(BufferedFile, HasNoHandle)
{
	TempDir dir;
	BufferedFile file(dir.make("f", ""));
	// set_block is accepted and leaves the mode as it was, while set_inherit and get_handle throw
	// logic_error.
	file.set_block(false);
	EXPECT_EQ(file.get_mode(), MODE_READ);
	try
	{
		file.set_inherit(true);
		FAIL();
	}
	catch(const std::logic_error& e)
	{
		EXPECT_STREQ(e.what(), "BufferedFile::set_inherit");
	}
	EXPECT_THROW(file.get_handle(MODE_READ), std::logic_error);
}

TEST(BufferedFile, MissingFileIsNotFound)
{
	TempDir dir;
	// A missing file already fails in the constructor.
	EXPECT_THROW(BufferedFile(dir.file("none")), file_not_found);
}
