/*
 * Checks hash32 and hash64 against fixed results for several output widths. Widths outside 1 to 32
 * and 1 to 64 must throw std::invalid_argument naming the function.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/hash.h"

using Vyn::hash32;
using Vyn::hash64;

TEST(HashTest, Hash32KnownValues)
{
	struct Case { std::string text; unsigned bits; std::uint32_t expected; };
	// A narrow width folds rather than truncates: for "foobar" at 16 bits, 0xBF9C ^ 0xF968 gives
	// 0x46F4. The byte 0xFF is xored in as 255, not sign-extended, then multiplied.
	const Case cases[] = {
		{ "", 32, 0x811C9DC5u },
		{ "", 16, 0x1CD9u },
		{ "", 1, 1u },
		{ "a", 32, 0xE40C292Cu },
		{ "foobar", 32, 0xBF9CF968u },
		{ "foobar", 16, (0xBF9CF968u^(0xBF9CF968u>>16))&0xFFFFu },
		{ "\xFF", 32, (0x811C9DC5u^0xFFu)*0x01000193u },
	};
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.text+"/"+std::to_string(c.bits));
		EXPECT_EQ(hash32(c.text.data(), c.text.size(), c.bits), c.expected);
	}
}

TEST(HashTest, Hash64KnownValues)
{
	EXPECT_EQ(hash64("", 0, 64), 0xCBF29CE484222325ull);
	EXPECT_EQ(hash64("a", 1, 64), 0xAF63DC4C8601EC8Cull);
	// For 32 bits the upper half is xored into the lower before masking.
	EXPECT_EQ(hash64("a", 1, 32), (0xAF63DC4C8601EC8Cull^0xAF63DC4Cull)&0xFFFFFFFFull);
	// 0x80 also enters as an unsigned byte.
	EXPECT_EQ(hash64("\x80", 1, 64), (0xCBF29CE484222325ull^0x80u)*0x100000001B3ull);
}

TEST(HashTest, BitCountOutOfRangeThrows)
{
	struct Case { unsigned bits; bool wide; const char *message; };
	const Case cases[] = {
		{ 0, false, "hash32" }, { 33, false, "hash32" },
		{ 0, true, "hash64" }, { 65, true, "hash64" },
	};
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.message+std::to_string(c.bits));
		try
		{
			// A null pointer with a size shows nothing is read before the check.
			if(c.wide)
				hash64(nullptr, 100, c.bits);
			else
				hash32(nullptr, 100, c.bits);
			ADD_FAILURE() << "no exception";
		}
		catch(const std::invalid_argument &e)
		{
			EXPECT_STREQ(e.what(), c.message);
		}
	}
}
