/*
 * Checks map_insert_new and map_lookup. map_insert_new adds a key only when it is absent and
 * throws key_error otherwise. map_lookup returns a reference to a stored value and throws
 * key_error for a missing key.
 */
#include "core/maputils.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace Vyn {
namespace {

TEST(MapUtilsTest, InsertNewAddsOnlyMissingKeys)
{
	std::map<std::string, int> map;
	const auto inserted = map_insert_new(map, std::string("b"), 2);
	EXPECT_EQ(inserted->first, "b");
	EXPECT_EQ(inserted->second, 2);
	map_insert_new(map, std::string("a"), 1);
	map_insert_new(map, std::string("c"), 3);

	try
	{
		map_insert_new(map, std::string("b"), 20);
		FAIL() << "no exception";
	}
	catch(const key_error& error)
	{
		EXPECT_STREQ(error.what(), "\"b\"");
	}
	// The failed insert left b mapped to 2.
	EXPECT_EQ(map, (std::map<std::string, int>{ { "a", 1 }, { "b", 2 }, { "c", 3 } }));
}

TEST(MapUtilsTest, LookupReturnsTheStoredValueOrThrows)
{
	std::map<int, std::string> map{ { 1, "one" }, { 3, "three" } };
	map_lookup(map, 1) = "uno";
	EXPECT_EQ(map.at(1), "uno");

	const auto& constant = map;
	EXPECT_EQ(map_lookup(constant, 3), "three");
	try
	{
		map_lookup(constant, 2);
		FAIL() << "no exception";
	}
	catch(const key_error& error)
	{
		EXPECT_STREQ(error.what(), "int(2)");
	}
	EXPECT_THROW(map_lookup(map, 0), key_error);
	// Unlike operator[], the failed lookups added no entries.
	EXPECT_EQ(map.size(), 2u);
}

} // namespace
} // namespace Vyn
