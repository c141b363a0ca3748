/*
 * Checks that type_mismatch's message names the expected type, then the actual one, as demangled
 * names on two lines.
 */
#include "core/type_mismatch.h"

#include <gtest/gtest.h>
#include <string>

#include "core/demangle.h"

namespace Vyn {
namespace {

TEST(TypeMismatchTest, NamesExpectedThenActualType)
{
	EXPECT_STREQ(type_mismatch(typeid(long long), typeid(void)).what(), "expected: long long\nactual: void");
	// The std::string name depends on the library, so it is demangled at run time.
	const std::string string_name = Debug::demangle(typeid(std::string).name());
	EXPECT_EQ(type_mismatch(typeid(std::string), typeid(const char*)).what(),
		"expected: "+string_name+"\nactual: char const*");
}

} // namespace
} // namespace Vyn
