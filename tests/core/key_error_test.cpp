/*
 * Checks the text key_error gives for a key. String keys appear in double quotes with C-style
 * escapes. Other keys appear as the demangled type name with the value's stream form in
 * parentheses, or with a placeholder when the type has no stream form.
 */
#include "core/key_error.h"

#include <gtest/gtest.h>
#include <sstream>

#include "core/demangle.h"
#include "core/time_duration.h"

namespace Vyn {
namespace {

enum Output { COLOR, DEPTH, STENCIL };
struct Tag { unsigned id; };
struct Resource { };

// Turns the error into a std::string so that EXPECT_EQ compares text rather than pointers.
std::string what(const key_error& error)
{
	return error.what();
}

TEST(KeyErrorTest, StringKeysAreEscapedInQuotes)
{
	EXPECT_EQ(what(key_error(std::string("name"))), "\"name\"");
	EXPECT_EQ(what(key_error(std::string("a\"b"))), "\"a\\\"b\"");
	// Byte 0xC8 (200) appears as the octal escape \310.
	EXPECT_EQ(what(key_error(std::string("\xc8"))), "\"\\310\"");
	EXPECT_EQ(what(key_error(std::string())), "\"\"");
}

TEST(KeyErrorTest, OtherKeysShowTypeAndText)
{
	const std::string namespace_name = "Vyn::(anonymous namespace)::";
	EXPECT_EQ(what(key_error(5)), "int(5)");
	EXPECT_EQ(what(key_error(-5)), "int(-5)");
	EXPECT_EQ(what(key_error(7u)), "unsigned int(7)");
	EXPECT_EQ(what(key_error(DEPTH)), namespace_name+"Output(1)");
	EXPECT_EQ(what(key_error(Time::sec*1.5)), "Vyn::Time::Duration(1.500s)");

	Resource resource;
	const Resource* pointer = &resource;
	std::ostringstream stream;
	stream << pointer;
	// Pointers print through the stream's own pointer form, so the expected text is built the same
	// way at run time.
	EXPECT_EQ(what(key_error(pointer)), namespace_name+"Resource const*("+stream.str()+")");
}

TEST(KeyErrorTest, KeysWithoutTextForm)
{
	EXPECT_EQ(key_error::format_key(Tag{3}), "<cannot display value>");
	EXPECT_EQ(what(key_error(Tag{3})), "Vyn::(anonymous namespace)::Tag(<cannot display value>)");
	EXPECT_EQ(key_error::make_what(typeid(int), "x"), "int(x)");
}

} // namespace
} // namespace Vyn
