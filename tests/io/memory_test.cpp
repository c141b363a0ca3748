// Tests of streams over caller-owned memory blocks.
#include <gtest/gtest.h>

#include "io/memory.h"

using namespace Vyn::IO;

TEST(Memory, ReadsToTheEndThenReportsIt)
{
	const char data[] = "0123456789";
	// The read that returns all 10 bytes leaves eof() false. Only the read that finds nothing left
	// sets it.
	Memory memory(data, 10);
	char out[10];
	EXPECT_EQ(memory.read(out, 10), 10u);
	EXPECT_FALSE(memory.eof());
	EXPECT_EQ(memory.read(out, 10), 0u);
	EXPECT_TRUE(memory.eof());
	EXPECT_EQ(memory.get(), -1);
}

TEST(Memory, GetlineKeepsTheLineAtTheEnd)
{
	const std::string data = "a\n\nb";
	Memory memory(data.data(), data.size());
	std::string line;
	EXPECT_TRUE(memory.getline(line));
	EXPECT_EQ(line, "a");
	EXPECT_TRUE(memory.getline(line));
	EXPECT_EQ(line, "");
	EXPECT_TRUE(memory.getline(line));
	EXPECT_EQ(line, "b");
	// Unlike the stream default, Memory leaves the last line in place when getline reports the
	// end.
	EXPECT_FALSE(memory.getline(line));
	EXPECT_EQ(line, "b");
	EXPECT_TRUE(memory.eof());
}

TEST(Memory, WritesInPlaceAndStopsAtTheEnd)
{
	char block[4] = { };
	// Writes stop at the block's end: "de" places one byte, and put at the end returns 0 without
	// setting eof(). Reads are refused in write mode.
	Memory memory(block, sizeof(block), MODE_WRITE);
	EXPECT_EQ(memory.write("abc", 3), 3u);
	EXPECT_EQ(memory.write("de", 2), 1u);
	EXPECT_EQ(memory.put('f'), 0u);
	EXPECT_EQ(std::string(block, 4), "abcd");
	EXPECT_FALSE(memory.eof());
	EXPECT_THROW(memory.get(), invalid_access);
}

TEST(Memory, ReadOnlyBlocksRefuseWrites)
{
	const char data[] = "x";
	// A block of const bytes is opened read-only, here given by start and end pointers.
	Memory memory(data, data+1);
	EXPECT_THROW(memory.write("y", 1), invalid_access);
	EXPECT_THROW(memory.put('y'), invalid_access);
}

TEST(Memory, SeeksWithinTheBlockOnly)
{
	const char data[10] = { };
	Memory memory(data, 10);
	// Valid positions run from 0 to the size. 4+7 = 11 passes 10 and throws with the relative
	// text, and the failed seeks leave the position at 4.
	EXPECT_EQ(memory.seek(10, FROM_BEGIN), 10);
	EXPECT_EQ(memory.seek(-10, FROM_END), 0);
	EXPECT_EQ(memory.seek(4, FROM_CURRENT), 4);
	try
	{
		memory.seek(7, FROM_CURRENT);
		FAIL();
	}
	catch(const bad_seek& e)
	{
		EXPECT_STREQ(e.what(), "CUR+7");
	}
	EXPECT_THROW(memory.seek(11, FROM_BEGIN), bad_seek);
	EXPECT_THROW(memory.seek(-1, FROM_BEGIN), bad_seek);
	EXPECT_THROW(memory.seek(0x7fffffffffffffffLL, FROM_END), bad_seek);
	EXPECT_THROW(memory.seek(0, static_cast<SeekType>(3)), std::invalid_argument);
	EXPECT_EQ(memory.tell(), 4);
}

TEST(Memory, SeekClearsTheEnd)
{
	const char data[] = "ab";
	Memory memory(data, 2);
	char out[4];
	memory.read(out, 4);
	memory.read(out, 4);
	ASSERT_TRUE(memory.eof());
	memory.seek(0, FROM_BEGIN);
	EXPECT_FALSE(memory.eof());
	EXPECT_EQ(memory.get(), 'a');
}

TEST(Memory, HasNoHandle)
{
	const char data[] = "";
	// An empty block from one pointer to itself. Blocking, inherit and handle calls all throw
	// logic_error.
	Memory memory(data, data);
	EXPECT_THROW(memory.set_block(false), std::logic_error);
	EXPECT_THROW(memory.set_inherit(false), std::logic_error);
	EXPECT_THROW(memory.get_handle(MODE_READ), std::logic_error);
}
