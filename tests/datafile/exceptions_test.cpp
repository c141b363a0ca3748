/*
 * Checks the message texts of the DataFile exception types and how data_error prefixes a source
 * and line to another exception or to a plain text.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/demangle.h"
#include "datafile/exceptions.h"

using namespace Vyn::DataFile;

namespace {

// A type in an anonymous namespace, whose demangled name no_collection should use as its text.
struct Local { };

} // namespace

TEST(ExceptionsTest, Messages)
{
	// An empty text means the error happened at the end of the input.
	EXPECT_STREQ(parse_error("").what(), "at end of input");
	EXPECT_STREQ(parse_error("1,").what(), "after '1,'");
	EXPECT_STREQ(syntax_error("").what(), "at end of input");
	EXPECT_STREQ(syntax_error(";").what(), "at ';'");
	EXPECT_STREQ(unknown_keyword("kw").what(), "kw");
	EXPECT_STREQ(invalid_signature("kw", "is").what(), "kw is");
	EXPECT_STREQ(invalid_signature("kw", "").what(), "kw ");
	EXPECT_STREQ(bad_definition("bad").what(), "bad");
	EXPECT_STREQ(nesting_error("deep").what(), "deep");
	EXPECT_EQ(no_collection(typeid(Local)).what(), Vyn::Debug::demangle(typeid(Local).name()));
}

TEST(ExceptionsTest, DataErrorWrapsWithLocation)
{
	data_error wrapped("scene.data", 12, syntax_error(";"));
	EXPECT_STREQ(wrapped.what(), "scene.data:12: Vyn::DataFile::syntax_error (at ';')");
	EXPECT_EQ(wrapped.source, "scene.data");
	EXPECT_EQ(wrapped.line, 12u);

	EXPECT_STREQ(data_error("a.txt", 0, std::runtime_error("x")).what(), "a.txt: std::runtime_error (x)");
	EXPECT_STREQ(data_error("a.txt", 2, "plain").what(), "a.txt:2: plain");
	EXPECT_STREQ(data_error("a.txt", 0, "plain").what(), "a.txt: plain");
}
