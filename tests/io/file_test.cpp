// Tests of files: opening rules, errors, transfers, appending and seeking.
#include <gtest/gtest.h>

#include "core/system_error.h"
#include "io/file.h"
#include "temp_dir.h"

using namespace Vyn::IO;
using Vyn::IO::Test::TempDir;

namespace {

// Returns the message of an exception of type E. Other exception types propagate, and an action
// that returns normally gives a fixed text that no expected message matches.
template<typename E, typename F>
std::string message_of(F&& action)
{
	try
	{
		action();
	}
	catch(const E& e)
	{
		return e.what();
	}
	return "(nothing thrown)";
}

} // namespace

TEST(File, RejectsBadFlagsBeforeTouchingTheDisk)
{
	TempDir dir;
	std::string name = dir.file("never");
	// The mode must include read or write, so append alone and none are rejected. EXCLUSIVE alone,
	// all three creation flags together and the value 8 are refused too. All of these fail before
	// anything is created.
	const std::tuple<Mode, unsigned, const char*> cases[] = {
		{ MODE_APPEND, CREATE, "File::File mode" },
		{ MODE_NONE, CREATE, "File::File mode" },
		{ MODE_WRITE, EXCLUSIVE, "File::File create" },
		{ MODE_WRITE, CREATE|TRUNCATE|EXCLUSIVE, "File::File create" },
		{ MODE_WRITE, 8, "File::File create" } };
	for(const auto& [mode, create, text]: cases)
	{
		const auto create_mode = static_cast<CreateMode>(create);
		// Before C++20 a lambda cannot capture a structured binding, so mode is copied into an
		// init-capture and create is converted outside the lambda.
		EXPECT_EQ(message_of<std::invalid_argument>([&, mode = mode] { File(name, mode, create_mode); }), text);
	}
	EXPECT_FALSE(std::filesystem::exists(name));
}

TEST(File, OpenFailuresAreReportedByKind)
{
	TempDir dir;
	std::string existing = dir.make("existing", "data");
	std::string missing = dir.file("missing");
	std::string deep = dir.file("nodir/missing");

	// Read-only access never creates, so CREATE does not help a missing file, and TRUNCATE without
	// CREATE needs the file to exist. These two kinds carry only the file name as their message.
	EXPECT_EQ(message_of<file_not_found>([&] { File(missing, MODE_READ, CREATE); }), missing);
	EXPECT_FALSE(std::filesystem::exists(missing)) << "read-only access never creates";
	EXPECT_EQ(message_of<file_not_found>([&] { File(missing, MODE_WRITE, TRUNCATE); }), missing);
	EXPECT_EQ(message_of<file_already_exists>([&] { File(existing, MODE_WRITE, CREATE|EXCLUSIVE); }), existing);
	// Other failures are system errors that give the call name, the path and the system's error
	// text.
	EXPECT_EQ(message_of<Vyn::system_error>([&] { File{deep}; }), "CreateFile("+deep+"): No such file or directory");
	EXPECT_EQ(message_of<Vyn::system_error>([&] { File(dir.path.string()); }),
		"CreateFile("+dir.path.string()+"): Is a directory");
	EXPECT_EQ(message_of<Vyn::system_error>([&] { File("C:\\autoexec.bat"); }),
		"CreateFile(C:\\autoexec.bat): No such file or directory");
}

TEST(File, ReadOnlyOpenLeavesTheContent)
{
	TempDir dir;
	std::string name = dir.make("f", "keep");
	{
		// Read access ignores both CREATE and TRUNCATE, so the existing content survives.
		File file(name, MODE_READ, CREATE|TRUNCATE);
	}
	EXPECT_EQ(dir.contents("f"), "keep");
}

TEST(File, BackslashesSeparateDirectories)
{
	TempDir dir;
	std::filesystem::create_directory(dir.path/"sub");
	dir.make("sub/f", "inner");
	// Backslashes are taken as directory separators, so this opens sub/f and reads its 5 bytes.
	File file(dir.path.string()+"\\sub\\f");
	char out[8];
	EXPECT_EQ(file.read(out, 8), 5u);
}

TEST(File, ReadsToTheEndAndSeekClearsIt)
{
	TempDir dir;
	File file(dir.make("f", "abc"));
	char out[8];
	// A zero-length read does not mark the end, and neither does the read that returns the last 3
	// bytes. Only the next read, which returns 0, sets eof(), and a seek clears it.
	EXPECT_EQ(file.read(out, 0), 0u);
	EXPECT_FALSE(file.eof());
	EXPECT_EQ(file.read(out, 8), 3u);
	EXPECT_FALSE(file.eof());
	EXPECT_EQ(file.read(out, 8), 0u);
	EXPECT_TRUE(file.eof());
	EXPECT_EQ(file.seek(1, FROM_BEGIN), 1);
	EXPECT_FALSE(file.eof());
	EXPECT_EQ(file.get(), 'b');
	EXPECT_EQ(file.tell(), 2);
	EXPECT_THROW(file.write("x", 1), invalid_access);
}

TEST(File, CreatesTruncatesAndWrites)
{
	TempDir dir;
	dir.make("f", "old content");
	{
		// Write mode with the default creation flags truncates the old content, so only "new"
		// remains.
		File file(dir.file("f"), MODE_WRITE);
		EXPECT_EQ(file.write("new", 3), 3u);
		EXPECT_THROW(file.get(), invalid_access);
	}
	EXPECT_EQ(dir.contents("f"), "new");
	{
		File file(dir.file("g"), MODE_WRITE, CREATE|EXCLUSIVE);
		file.write("fresh", 5);
	}
	EXPECT_EQ(dir.contents("g"), "fresh");
}

TEST(File, AppendingWritesLandAtTheEnd)
{
	TempDir dir;
	dir.make("f", "start");
	int flushes = 0;
	// In append mode each write lands at the end whatever the seek chose. signal_flush_needed
	// fires 4 times across the two seeks and two writes.
	File file(dir.file("f"), MODE_READ_WRITE|MODE_APPEND, CREATE);
	file.signal_flush_needed.connect([&] { ++flushes; });
	file.seek(0, FROM_BEGIN);
	file.write("-one", 4);
	file.seek(0, FROM_BEGIN);
	file.write("-two", 4);
	EXPECT_EQ(dir.contents("f"), "start-one-two");
	EXPECT_EQ(flushes, 4);
}

TEST(File, SeekBeforeTheStartIsASystemError)
{
	TempDir dir;
	File file(dir.make("f", "abc"));
	// A negative absolute position reaches the system and comes back as a system error. An unknown
	// seek type is rejected earlier with invalid_argument.
	EXPECT_EQ(message_of<Vyn::system_error>([&] { file.seek(-1, FROM_BEGIN); }), "SetFilePointer: Invalid argument");
	EXPECT_EQ(message_of<std::invalid_argument>([&] { file.seek(0, static_cast<SeekType>(3)); }), "sys_seek_type");
}

TEST(File, ModeFlagsAndHandle)
{
	TempDir dir;
	File file(dir.make("f", ""));
	// Non-blocking and inherit each add their flag to the reported mode, and undoing them restores
	// plain MODE_READ.
	file.set_block(false);
	file.set_inherit(true);
	EXPECT_EQ(file.get_mode(), MODE_READ|MODE_NONBLOCK|MODE_INHERIT);
	file.set_block(true);
	file.set_inherit(false);
	EXPECT_EQ(file.get_mode(), MODE_READ);
	// get_handle accepts any mode that shares a bit with the file's mode.
	EXPECT_TRUE(file.get_handle(MODE_READ_WRITE));
	EXPECT_EQ(message_of<invalid_access>([&] { file.get_handle(MODE_WRITE); }), "write");
}

TEST(File, DestructorLetsUpperLayersFlush)
{
	TempDir dir;
	bool flushed = false;
	{
		// Destroying the file emits signal_flush_needed, so layers above are told to write their
		// data out.
		File file(dir.file("f"), MODE_WRITE);
		file.signal_flush_needed.connect([&] { flushed = true; });
	}
	EXPECT_TRUE(flushed);
}
