// Tests of the buffering layer: collection and write-through, read-ahead, flush rules.
#include <gtest/gtest.h>

#include "io/buffered.h"
#include "test_streams.h"

using namespace Vyn::IO;
using Vyn::IO::Test::ScriptedStream;

TEST(Buffered, CollectsWritesSmallerThanTheRoomLeft)
{
	ScriptedStream lower(MODE_WRITE);
	Buffered buffered(lower, 8);

	EXPECT_EQ(buffered.write("12345678", 8), 8u);
	EXPECT_EQ(lower.writes, 1u) << "a block as large as the buffer passes straight through";

	// A write is held only when it is smaller than the room left. The 7 bytes fit in 8, but the
	// next byte equals the 1 byte left, so the 7 held bytes go out first and "h" starts a fresh
	// buffer.
	EXPECT_EQ(buffered.write("abcdefg", 7), 7u);
	EXPECT_EQ(lower.writes, 1u);
	EXPECT_EQ(buffered.get_current_size(), 7u);

	EXPECT_EQ(buffered.write("h", 1), 1u);
	EXPECT_EQ(lower.writes, 2u);
	EXPECT_EQ(lower.data, "12345678abcdefg");
	EXPECT_EQ(buffered.get_current_size(), 1u);
}

TEST(Buffered, PutFillsTheBufferToTheLastByte)
{
	ScriptedStream lower(MODE_WRITE);
	{
		Buffered buffered(lower, 4);
		// put fills all 4 bytes. Only the fifth byte forces them out.
		for(char c: std::string("abcde"))
			EXPECT_EQ(buffered.put(c), 1u);
		EXPECT_EQ(lower.data, "abcd");
	}
	EXPECT_EQ(lower.data, "abcde") << "the destructor writes out what is collected";
}

TEST(Buffered, ReadingAfterWritingWritesOutFirst)
{
	ScriptedStream lower(MODE_READ_WRITE, "0123456789");
	Buffered buffered(lower, 16);
	// The held "ab" is written at lower position 0 before reading, so the read continues at
	// position 2 and returns "234".
	buffered.write("ab", 2);
	char out[3] = { };
	EXPECT_EQ(buffered.read(out, 3), 3u);
	EXPECT_EQ(std::string(out, 3), "234");
	EXPECT_EQ(lower.data, "ab23456789");
}

TEST(Buffered, ShortFlushThrowsAndEmptiesTheBuffer)
{
	ScriptedStream lower(MODE_WRITE);
	// The lower stream takes only 2 bytes per write, so flushing 4 falls short. The held bytes are
	// dropped anyway.
	lower.write_limit = 2;
	Buffered buffered(lower, 8);
	buffered.write("abcd", 4);
	try
	{
		buffered.flush();
		FAIL();
	}
	catch(const std::runtime_error& e)
	{
		EXPECT_STREQ(e.what(), "Couldn't flush all data");
	}
	EXPECT_EQ(buffered.get_current_size(), 0u);
}

TEST(Buffered, DestructorSwallowsLowerErrors)
{
	// The lower stream is read-only, so writing out "ab" at destruction fails, and that failure
	// must not escape the destructor.
	ScriptedStream lower(MODE_READ);
	auto buffered = std::make_unique<Buffered>(lower, 8);
	EXPECT_EQ(buffered->write("ab", 2), 2u);
	EXPECT_NO_THROW(buffered.reset());
}

TEST(Buffered, EndOfFileOnlyWhenTheBufferIsEmptyAtTheLowerEnd)
{
	ScriptedStream lower(MODE_READ, "ab");
	Buffered buffered(lower, 8);
	// Both bytes come from one buffer load. eof() turns true only when a get finds the buffer
	// empty and the lower stream at its end.
	EXPECT_EQ(buffered.get(), 'a');
	EXPECT_EQ(buffered.get(), 'b');
	EXPECT_FALSE(buffered.eof());
	EXPECT_EQ(buffered.get(), -1);
	EXPECT_TRUE(buffered.eof());
}

TEST(Buffered, ReadsLargeBlocksStraightAndOneLowerReadPerCall)
{
	std::string content(40, 'x');
	ScriptedStream lower(MODE_READ, content);
	Buffered buffered(lower, 8);
	char out[40];
	// The 3-byte read fills the buffer with one lower read of 8. The 20-byte read takes the 5 left
	// in the buffer, then moves the lower position from 8 to 23 with a single further read and no
	// refill.
	EXPECT_EQ(buffered.read(out, 3), 3u);
	EXPECT_EQ(lower.reads, 1u);
	EXPECT_EQ(lower.pos, 8);
	EXPECT_EQ(buffered.read(out, 20), 20u);
	EXPECT_EQ(lower.reads, 2u);
	EXPECT_EQ(lower.pos, 23) << "5 held bytes, then 15 read straight";
}

TEST(Buffered, GetlineServedFromTheBuffer)
{
	ScriptedStream lower(MODE_READ, "one\ntwo\nthree");
	Buffered buffered(lower, 64);
	std::string line;
	// A 64-byte buffer takes the whole text in the first lower read, so the first two lines are
	// split from memory.
	EXPECT_TRUE(buffered.getline(line));
	EXPECT_EQ(line, "one");
	EXPECT_TRUE(buffered.getline(line));
	EXPECT_EQ(line, "two");
	EXPECT_EQ(lower.reads, 1u);
	EXPECT_TRUE(buffered.getline(line));
	EXPECT_EQ(line, "three");
	EXPECT_FALSE(buffered.getline(line));
}

TEST(Buffered, GetlineAcrossBufferLoads)
{
	ScriptedStream lower(MODE_READ, "abcdefghij\nk");
	// The 10-byte line is longer than the 4-byte buffer, so getline keeps appending across refills
	// until it meets the newline.
	Buffered buffered(lower, 4);
	std::string line;
	EXPECT_TRUE(buffered.getline(line));
	EXPECT_EQ(line, "abcdefghij");
	EXPECT_TRUE(buffered.getline(line));
	EXPECT_EQ(line, "k");
	EXPECT_FALSE(buffered.getline(line));
}

TEST(Buffered, LowerSeekDropsReadAheadAndTheEnd)
{
	ScriptedStream lower(MODE_READ, "xyz");
	Buffered buffered(lower, 8);
	char out[8];
	EXPECT_EQ(buffered.read(out, 8), 3u);
	EXPECT_EQ(buffered.read(out, 8), 0u);
	EXPECT_TRUE(buffered.eof());

	// Seeking the lower stream directly makes the buffer drop what it read ahead and its end
	// state. The next getline then starts at lower position 1.
	lower.seek(1, FROM_BEGIN);
	std::string line;
	EXPECT_TRUE(buffered.getline(line));
	EXPECT_EQ(line, "yz");
}

TEST(Buffered, HasNoHandleOrBlockingMode)
{
	ScriptedStream lower;
	Buffered buffered(lower, 8);
	// get_mode reports MODE_READ_WRITE here. Blocking, inherit and handle calls each throw
	// logic_error, and the message names the method.
	EXPECT_EQ(buffered.get_mode(), MODE_READ_WRITE);
	EXPECT_THROW(buffered.set_block(true), std::logic_error);
	EXPECT_THROW(buffered.set_inherit(true), std::logic_error);
	try
	{
		buffered.get_handle(MODE_READ);
		FAIL();
	}
	catch(const std::logic_error& e)
	{
		EXPECT_STREQ(e.what(), "Buffered::get_handle");
	}
}
