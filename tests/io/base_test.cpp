// Tests of the stream interface defaults: get, getline, access checks, end of file, events, print.
#include <gtest/gtest.h>

#include "io/event_object.h"
#include "io/print.h"
#include "test_streams.h"

using namespace Vyn::IO;
using Vyn::IO::Test::ScriptedStream;

namespace {

// Reaches the protected helpers of the interface.
class OpenStream: public ScriptedStream
{
public:
	using ScriptedStream::ScriptedStream;
	using ScriptedStream::check_access;
	using ScriptedStream::set_eof;
};

// Its transfers do nothing and both handles are one default Handle. It records the last event that
// reached the on_event hook and exposes set_events to the test.
class TestEvents: public EventObject
{
public:
	PollEvent seen = EVENT_NONE;

	void set_block(bool) override { }
	void set_inherit(bool) override { }
	unsigned write(const char*, unsigned) override { return 0; }
	unsigned read(char*, unsigned) override { return 0; }
	const Handle& get_handle(Mode) override { return handle; }
	const Handle& get_event_handle() override { return handle; }
	using EventObject::set_events;

private:
	void on_event(PollEvent what) override { seen = what; }
	Handle handle;
};

} // namespace

TEST(Base, GetReturnsBytesUnsignedAndMinusOneAtEnd)
{
	// The high byte comes back as 255, not as a negative char, so -1 can only mean the end. eof()
	// is set by the read that finds nothing.
	ScriptedStream stream(MODE_READ, "\xff" "a");
	EXPECT_EQ(stream.get(), 255);
	EXPECT_EQ(stream.get(), 'a');
	EXPECT_EQ(stream.get(), -1);
	EXPECT_TRUE(stream.eof());
}

TEST(Base, GetlineSplitsAtNewlinesAndReportsTheEndOnce)
{
	// The empty text between two newlines is still a line, and the last line needs no newline. The
	// fourth call reports the end with false and an emptied line.
	ScriptedStream stream(MODE_READ, "a\n\nb");
	std::string line;
	EXPECT_TRUE(stream.getline(line));
	EXPECT_EQ(line, "a");
	EXPECT_TRUE(stream.getline(line));
	EXPECT_EQ(line, "");
	EXPECT_TRUE(stream.getline(line));
	EXPECT_EQ(line, "b");
	EXPECT_FALSE(stream.getline(line));
	EXPECT_EQ(line, "");
}

TEST(Base, GetlineOnAnEmptyStreamIsFalse)
{
	ScriptedStream stream(MODE_READ, "");
	// The old content is cleared even when no line is read.
	std::string line = "old";
	EXPECT_FALSE(stream.getline(line));
	EXPECT_EQ(line, "");
}

TEST(Base, CheckAccessNeedsOneSharedBit)
{
	// A requested mode passes when it shares any bit with the stream's mode, so MODE_READ_WRITE is
	// accepted on a read-only stream. A refusal names the mode that was asked for.
	OpenStream stream(MODE_READ);
	EXPECT_NO_THROW(stream.check_access(MODE_READ_WRITE));
	try
	{
		stream.check_access(MODE_WRITE);
		FAIL();
	}
	catch(const invalid_access& e)
	{
		EXPECT_STREQ(e.what(), "write");
	}
}

TEST(Base, PutGoesThroughWriteAndRespectsTheMode)
{
	// put sends one byte through write, so it returns the count written and is refused in the same
	// way on a read-only stream.
	ScriptedStream writable(MODE_WRITE);
	EXPECT_EQ(writable.put('x'), 1u);
	EXPECT_EQ(writable.data, "x");

	ScriptedStream readable(MODE_READ);
	EXPECT_THROW(readable.put('x'), invalid_access);
}

TEST(Base, SetEofSignalsOnceUntilCleared)
{
	// signal_eof_reached fires only when the end state is first set. A seek clears that state, so
	// the next set_eof signals again.
	OpenStream stream;
	int signals = 0;
	stream.signal_eof_reached.connect([&] { ++signals; });
	stream.set_eof();
	stream.set_eof();
	EXPECT_EQ(signals, 1);
	stream.seek(0, FROM_BEGIN);
	stream.set_eof();
	EXPECT_EQ(signals, 2);
}

TEST(Base, DestructorEmitsSignalDestroyed)
{
	bool destroyed = false;
	{
		ScriptedStream stream;
		stream.signal_destroyed.connect([&] { destroyed = true; });
	}
	EXPECT_TRUE(destroyed);
}

TEST(Base, SynchronizeLocksRecursively)
{
	ScriptedStream stream;
	// Two nested locks taken by one thread must not block. The test passes by returning.
	Base::Synchronize outer(stream);
	Base::Synchronize inner(stream);
}

TEST(InvalidAccess, NamesTheRefusedMode)
{
	// Only the three plain directions have their own names. Append, none, or any mix with append
	// gives "generic".
	const std::pair<Mode, const char*> cases[] = {
		{ MODE_READ, "read" }, { MODE_WRITE, "write" }, { MODE_READ_WRITE, "read-write" },
		{ MODE_APPEND, "generic" }, { MODE_NONE, "generic" }, { MODE_READ|MODE_APPEND, "generic" } };
	for(const auto& [mode, text]: cases)
		EXPECT_STREQ(invalid_access(mode).what(), text);
}

TEST(BadSeek, ShowsOffsetAndOrigin)
{
	// An offset from the start is shown bare. Offsets from the current position or the end get CUR
	// or END and a sign, even for zero, and an unknown type shows its number. The 5000000000 row
	// needs more than 32 bits.
	const std::tuple<FileOffset, SeekType, const char*> cases[] = {
		{ 100, FROM_BEGIN, "100" }, { -1, FROM_BEGIN, "-1" },
		{ -5, FROM_CURRENT, "CUR-5" }, { 12, FROM_CURRENT, "CUR+12" }, { 0, FROM_CURRENT, "CUR+0" },
		{ 151, FROM_END, "END+151" }, { 5000000000LL, FROM_BEGIN, "5000000000" },
		{ 3, static_cast<SeekType>(9), "SeekType(9)" } };
	for(const auto& [offset, type, text]: cases)
		EXPECT_STREQ(bad_seek(offset, type).what(), text);
}

TEST(EventObject, EventsEmitTheirSignalsAndReachTheHook)
{
	TestEvents stream;
	int data = 0, eofs = 0;
	PollEvent changed = EVENT_NONE;
	stream.signal_data_available.connect([&] { ++data; });
	stream.signal_eof_reached.connect([&] { ++eofs; });
	stream.signal_events_changed.connect([&](PollEvent e) { changed = e; });

	// EVENT_INPUT emits signal_data_available. Each EVENT_HANGUP emits signal_eof_reached without
	// setting eof(). Every event reaches on_event, so seen holds the last one.
	stream.event(EVENT_INPUT);
	stream.event(EVENT_HANGUP);
	stream.event(EVENT_HANGUP);
	EXPECT_EQ(data, 1);
	EXPECT_EQ(eofs, 2);
	EXPECT_FALSE(stream.eof());
	EXPECT_EQ(stream.seen, EVENT_HANGUP);

	// set_events stores the mask and reports it through signal_events_changed.
	stream.set_events(EVENT_INPUT);
	EXPECT_EQ(stream.get_events(), EVENT_INPUT);
	EXPECT_EQ(changed, EVENT_INPUT);
}

TEST(Print, FormatsAndWritesOnce)
{
	// std::string arguments are accepted for %s. The text is formatted whole and passed to a
	// single write, and 17 is the length of "error: disk full\n".
	ScriptedStream stream(MODE_WRITE);
	EXPECT_EQ(print(stream, "%s: %s\n", "error", std::string("disk full")), 17u);
	EXPECT_EQ(stream.data, "error: disk full\n");
	EXPECT_EQ(stream.writes, 1u);
}
