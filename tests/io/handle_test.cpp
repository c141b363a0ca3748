// Tests of the handle record and the system layer.
#include <gtest/gtest.h>

#include <cstdio>
#include "core/system_error.h"
#include "io/handle.h"
#include "temp_dir.h"

using namespace Vyn::IO;
using Vyn::IO::Test::TempDir;

TEST(Handle, CopiesTheValueIntoItsOwnRecord)
{
	// A default handle is invalid: it tests false and holds -1.
	Handle invalid;
	EXPECT_FALSE(invalid);
	EXPECT_EQ(*invalid, -1);

	Handle a;
	*a = 7;
	// b gets its own copy of the value, so changing a is not seen until b is assigned from a
	// again.
	Handle b(a);
	*a = 8;
	EXPECT_EQ(*b, 7);
	b = a;
	EXPECT_EQ(*b, 8);
	EXPECT_TRUE(b);
}

TEST(Handle, InvalidHandlesFailWithTheSystemText)
{
	Handle invalid;
	char byte;
	// Each call on an invalid handle throws a system error with the call name and the system's
	// text. Closing it does not throw.
	const std::pair<std::function<void()>, const char*> cases[] = {
		{ [&] { sys_read(invalid, &byte, 1); }, "ReadFile: Bad file descriptor" },
		{ [&] { sys_write(invalid, "x", 1); }, "WriteFile: Bad file descriptor" },
		{ [&] { sys_seek(invalid, 0, FROM_CURRENT); }, "SetFilePointer: Bad file descriptor" } };
	for(const auto& [action, text]: cases)
	{
		try
		{
			action();
			ADD_FAILURE() << text;
		}
		catch(const Vyn::system_error& e)
		{
			EXPECT_STREQ(e.what(), text);
		}
	}
	EXPECT_NO_THROW(sys_close(invalid));
}

TEST(Handle, WritesAMebibyteThroughAPipeWhole)
{
	TempDir dir;
	std::string out = dir.file("out");
	std::FILE* pipe = popen(("cat > '"+out+"'").c_str(), "w");
	ASSERT_NE(pipe, nullptr);
	Handle handle;
	*handle = fileno(pipe);

	// A 1 MiB block of varying bytes goes out in one sys_write. The call must report the whole
	// size, and cat copies the bytes to the file for a byte-exact comparison.
	std::string block(1<<20, '\0');
	for(std::size_t i=0; i<block.size(); ++i)
		block[i] = static_cast<char>(i*7/3);
	EXPECT_EQ(sys_write(handle, block.data(), block.size()), block.size());
	ASSERT_EQ(pclose(pipe), 0);
	EXPECT_TRUE(dir.contents("out")==block);
}
