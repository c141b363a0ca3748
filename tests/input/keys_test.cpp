// The table between engine keys and system codes.
#include "input/keys.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(KeysTest, TableBothWays)
{
	// Each row must map both ways, so key_to_sys and sys_to_key are checked as inverses.
	const struct
	{
		unsigned key;
		unsigned code;
	} cases[] = {
		{8, 0x08}, {10, 0x0D}, {27, 0x1B}, {32, 0x20}, {48, 0x30}, {57, 0x39}, {65, 0x41}, {90, 0x5A},
		{160, 0x125}, {163, 0x128}, {168, 0x124}, {173, 0x12E}, {177, 0x70}, {188, 0x7B},
		{192, 0xA0}, {193, 0xA1}, {194, 0x11}, {195, 0x111}, {198, 0x5B}, {199, 0x5C}, {200, 0x14}, {201, 0x91},
		{202, 0x190}, {208, 0x60}, {217, 0x69}, {218, 0x6B}, {219, 0x6D}, {220, 0x6A}, {221, 0x16F}, {222, 0x6C},
		{224, 0x13}, {225, 0x2C},
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.key);
		EXPECT_EQ(Vyn::Input::key_to_sys(c.key), c.code);
		EXPECT_EQ(Vyn::Input::sys_to_key(c.code), c.key);
	}
	unsigned mapped = 0;
	// A zero code means the key is unmapped. Every non-zero code must lead back to the same key,
	// so no two keys share a code.
	for(unsigned key = 0; key<256; ++key)
		if(unsigned code = Vyn::Input::key_to_sys(key))
		{
			++mapped;
			EXPECT_EQ(Vyn::Input::sys_to_key(code), key) << key;
		}
	// Control keys 5, digits 10, letters 26, cursor block 10, F keys 12,
	// modifiers and locks 9, keypad 15, Pause and Print Screen 2.
	EXPECT_EQ(mapped, 89u);
	// Unmapped keys below 256 give 0 instead of throwing.
	for(unsigned unmapped: {0u, 1u, 11u, 97u, 164u, 189u, 223u, 255u})
		EXPECT_EQ(Vyn::Input::key_to_sys(unmapped), 0u) << unmapped;
}

// Only a key of 256 or more throws, with the function name as the message. System codes with no
// key, including 0, give 0.
TEST(KeysTest, OutOfRange)
{
	try
	{
		Vyn::Input::key_to_sys(256);
		ADD_FAILURE() << "no exception";
	}
	catch(const std::invalid_argument& error)
	{
		EXPECT_STREQ(error.what(), "key_to_sys");
	}
	for(unsigned code: {0x0u, 0x10Du, 0xBCu, 0x6Eu, 0x10u, 0x1FFu})
		EXPECT_EQ(Vyn::Input::sys_to_key(code), 0u) << code;
}
