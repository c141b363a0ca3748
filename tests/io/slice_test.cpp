// Tests of windows into a shared parent stream.
#include <gtest/gtest.h>

#include "io/memory.h"
#include "io/slice.h"
#include "test_streams.h"

using namespace Vyn::IO;
using Vyn::IO::Test::ScriptedStream;

namespace {

// Letters A to Z repeat, so each byte's value reflects its position modulo 26.
std::string numbered(int count)
{
	std::string text;
	for(int i=0; i<count; ++i)
		text += static_cast<char>('A'+i%26);
	return text;
}

} // namespace

TEST(Slice, SeeksInsideTheWindowAndReportsParentOffsets)
{
	std::string data = numbered(200);
	Memory parent(data.data(), data.size());
	// A 50-byte window starting at parent offset 100. A refused seek reports the offset moved to
	// the parent, 100+50+1 = 151, with END kept, and the position stays at 50.
	Slice slice(parent, 100, 50);
	EXPECT_EQ(slice.seek(0, FROM_END), 50);
	try
	{
		slice.seek(1, FROM_END);
		FAIL();
	}
	catch(const bad_seek& e)
	{
		EXPECT_STREQ(e.what(), "END+151");
	}
	EXPECT_EQ(slice.tell(), 50);
	EXPECT_THROW(slice.seek(-1, FROM_BEGIN), bad_seek);
	// From 50, going back 20 gives 30, which is parent byte 130.
	EXPECT_EQ(slice.seek(-20, FROM_CURRENT), 30);
	EXPECT_EQ(slice.get(), data[130]);
	EXPECT_THROW(slice.seek(0, static_cast<SeekType>(5)), std::invalid_argument);
}

TEST(Slice, SlicesOfOneParentReadAlternately)
{
	std::string data = numbered(64);
	Memory parent(data.data(), data.size());
	// Each slice keeps its own position. Reads alternate between the two slices over one parent,
	// and a one-byte step back each round still yields the right bytes.
	Slice first(parent, 0, 32);
	Slice second(parent, 32, 32);
	char a[4], b[4];
	for(int round=0; round<4; ++round)
	{
		ASSERT_EQ(first.read(a, 4), 4u);
		ASSERT_EQ(second.read(b, 4), 4u);
		EXPECT_EQ(std::string(a, 4), data.substr(round*4, 4));
		EXPECT_EQ(std::string(b, 4), data.substr(32+round*4, 4));
		EXPECT_EQ(first.get(), data[round*4+4]);
		first.seek(-1, FROM_CURRENT);
	}
}

TEST(Slice, ConsecutiveTransfersCostNoSeek)
{
	ScriptedStream parent(MODE_READ, numbered(100));
	int seeks = 0;
	// The parent emits signal_flush_needed from seek, so this counts parent seeks: one to reach
	// offset 10. The reads and get that follow continue where the last one ended, and the second
	// read holds parent bytes 15 to 19.
	parent.signal_flush_needed.connect([&] { ++seeks; });
	Slice slice(parent, 10, 20);
	char out[5];
	slice.read(out, 5);
	slice.read(out, 5);
	slice.get();
	EXPECT_EQ(seeks, 1);
	EXPECT_EQ(std::string(out, 5), parent.data.substr(15, 5));
}

TEST(Slice, EndOfWindowAndZeroReads)
{
	std::string data = numbered(10);
	Memory parent(data.data(), data.size());
	// The window covers parent bytes 2 to 4, "CDE". Zero-length reads never set the end, even at
	// the window's end. Only a read that asks for bytes and finds none does.
	Slice slice(parent, 2, 3);
	char out[8];
	EXPECT_EQ(slice.read(out, 0), 0u);
	EXPECT_FALSE(slice.eof());
	EXPECT_EQ(slice.read(out, 8), 3u);
	EXPECT_EQ(std::string(out, 3), "CDE");
	EXPECT_EQ(slice.read(out, 0), 0u);
	EXPECT_FALSE(slice.eof());
	EXPECT_EQ(slice.read(out, 8), 0u);
	EXPECT_TRUE(slice.eof());
	EXPECT_EQ(slice.get(), -1);
}

TEST(Slice, SeekBackClearsTheEndForGetline)
{
	const std::string data = "xxone\ntwo\nyy";
	Memory parent(data.data(), data.size());
	// The 8-byte window "one\ntwo\n" stops before "yy". Seeking back clears the end so getline
	// reads again.
	Slice slice(parent, 2, 8);
	std::string line;
	EXPECT_TRUE(slice.getline(line));
	EXPECT_EQ(line, "one");
	EXPECT_TRUE(slice.getline(line));
	EXPECT_EQ(line, "two");
	EXPECT_FALSE(slice.getline(line));
	EXPECT_TRUE(slice.eof());

	slice.seek(0, FROM_BEGIN);
	EXPECT_FALSE(slice.eof());
	EXPECT_TRUE(slice.getline(line));
	EXPECT_EQ(line, "one");
}

TEST(Slice, WritesStayInsideTheWindow)
{
	std::string data(10, '.');
	Memory parent(data.data(), data.size(), MODE_READ_WRITE);
	// Writes are clipped at the window end: 3 of 4 bytes land at parent offsets 4 to 6, and put at
	// the end returns 0.
	Slice slice(parent, 4, 3);
	EXPECT_EQ(slice.write("abcd", 4), 3u);
	EXPECT_EQ(slice.put('e'), 0u);
	EXPECT_EQ(data, "....abc...");
}

TEST(Slice, TakesTheParentsModeAndChecksIt)
{
	const char data[] = "abc";
	// The slice reports the parent's read-only mode and refuses the write with invalid_access
	// before it reaches the parent.
	Memory parent(data, 3);
	Slice slice(parent, 0, 3);
	EXPECT_EQ(slice.get_mode(), MODE_READ);
	try
	{
		slice.write("x", 1);
		FAIL();
	}
	catch(const invalid_access& e)
	{
		EXPECT_STREQ(e.what(), "write");
	}
	EXPECT_THROW(slice.get_handle(MODE_READ), std::logic_error);
	EXPECT_THROW(slice.set_block(true), std::logic_error);
}

TEST(Slice, RejectsNegativeOrOverflowingWindows)
{
	const char data[] = "abc";
	Memory parent(data, 3);
	// A negative length, a negative start, or a start plus length beyond the 64-bit range is
	// rejected in the constructor.
	const std::pair<FileOffset, FileOffset> cases[] = { { 0, -1 }, { -1, 0 }, { 1, 0x7fffffffffffffffLL } };
	for(const auto& [start, length]: cases)
	{
		try
		{
			Slice slice(parent, start, length);
			ADD_FAILURE() << start << " " << length;
		}
		catch(const std::invalid_argument& e)
		{
			EXPECT_STREQ(e.what(), "Slice");
		}
	}
}

TEST(Slice, ParentThatCannotReachThePositionFailsUntilItCan)
{
	// Stops at its end instead of seeking past it.
	class ClampingStream: public ScriptedStream
	{
	public:
		using ScriptedStream::ScriptedStream;
		// Ignores the seek type and clamps the offset to the data size, so a seek to 5 on three
		// bytes lands at 3.
		FileOffset seek(FileOffset offset, SeekType) override
		{
			signal_flush_needed.emit();
			return pos = std::min<FileOffset>(offset, data.size());
		}
	};

	ClampingStream parent(MODE_READ, "abc");
	// The window starts at 5, past the three bytes, so the parent stops short and get throws. Once
	// the data grows to seven bytes, the same slice reaches offset 5 and reads 'f'.
	Slice slice(parent, 5, 2);
	try
	{
		slice.get();
		FAIL();
	}
	catch(const std::runtime_error& e)
	{
		EXPECT_STREQ(e.what(), "failed to restore position");
	}
	parent.data = "abcdefg";
	EXPECT_EQ(slice.get(), 'f');
}
