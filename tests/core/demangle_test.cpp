/*
 * Checks that Debug::demangle gives readable names for typeid names, including namespaces and
 * const pointers, and returns other strings, even empty ones, unchanged.
 */
#include "core/demangle.h"

#include <gtest/gtest.h>

#include "core/mutex.h"

namespace Vyn {
namespace {

TEST(DemangleTest, ReadableNamesOrTheNameUnchanged)
{
	const struct { std::string mangled; const char* readable; } cases[] = {
		{ typeid(int).name(), "int" },
		{ typeid(unsigned).name(), "unsigned int" },
		{ typeid(Mutex).name(), "Vyn::Mutex" },
		{ typeid(const Mutex*).name(), "Vyn::Mutex const*" },
		{ "not a mangled name", "not a mangled name" },
		{ "", "" },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.mangled);
		EXPECT_EQ(Debug::demangle(c.mangled), c.readable);
	}
}

} // namespace
} // namespace Vyn
