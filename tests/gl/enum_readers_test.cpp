// The readers and writers of the texture, blending and comparison enumerations.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gl/blend_factor.h"
#include "gl/predicate.h"
#include "gl/texture_cube_face.h"
#include "gl/texture_filter.h"
#include "gl/texture_wrap.h"
#include "tests/gl/enum_text.h"

namespace {

using namespace Vyn::GL;
using Vyn::Test::read_enum;
using Vyn::Test::read_enum_error;
using Vyn::Test::write_enum;

// E does not appear in the type, so every Names<E> is the same vector; the parameter only marks
// which enumeration a table belongs to.
template<typename E>
using Names = std::vector<std::pair<std::string, unsigned>>;

// Every name reads as its GL value; the misspellings are refused with the type's message.
template<typename E>
void check_reader(const char* type, const Names<E>& names, const std::vector<std::string>& rejected)
{
	SCOPED_TRACE(type);
	for(const auto& [name, value]: names)
		EXPECT_EQ(static_cast<unsigned>(read_enum<E>(name)), value) << name;
	for(const std::string& text: rejected)
		EXPECT_EQ(read_enum_error<E>(text), "conversion of '" + text + "' to " + type);
}

TEST(EnumReaders, TextureFilter)
{
	check_reader<TextureFilter>("TextureFilter", {
		{ "NEAREST", 0x2600 }, { "LINEAR", 0x2601 }, { "NEAREST_MIPMAP_NEAREST", 0x2700 },
		{ "LINEAR_MIPMAP_NEAREST", 0x2701 }, { "NEAREST_MIPMAP_LINEAR", 0x2702 },
		{ "LINEAR_MIPMAP_LINEAR", 0x2703 } }, { "linear", "LINEAR_MIPMAP", "" });

	// Only the four MIPMAP filters count as mipmapped.
	for(TextureFilter filter: { NEAREST, LINEAR })
		EXPECT_FALSE(is_mipmapped(filter));
	for(TextureFilter filter: { NEAREST_MIPMAP_NEAREST, LINEAR_MIPMAP_NEAREST, NEAREST_MIPMAP_LINEAR,
			LINEAR_MIPMAP_LINEAR })
		EXPECT_TRUE(is_mipmapped(filter));
}

TEST(EnumReaders, TextureWrap)
{
	check_reader<TextureWrap>("TextureWrap", {
		{ "REPEAT", 0x2901 }, { "CLAMP_TO_EDGE", 0x812F }, { "MIRRORED_REPEAT", 0x8370 } },
		{ "CLAMP", "repeat", "REPEAT;" });
}

TEST(EnumReaders, TextureCubeFace)
{
	check_reader<TextureCubeFace>("TextureCubeFace", {
		{ "POSITIVE_X", 0x8515 }, { "NEGATIVE_X", 0x8516 }, { "POSITIVE_Y", 0x8517 }, { "NEGATIVE_Y", 0x8518 },
		{ "POSITIVE_Z", 0x8519 }, { "NEGATIVE_Z", 0x851A } }, { "negative_z", "+X", "POSITIVE_W" });
}

TEST(EnumReaders, BlendFactorBothWays)
{
	const Names<BlendFactor> names = {
		{ "ZERO", 0 }, { "ONE", 1 }, { "SRC_COLOR", 0x300 }, { "ONE_MINUS_SRC_COLOR", 0x301 },
		{ "SRC_ALPHA", 0x302 }, { "ONE_MINUS_SRC_ALPHA", 0x303 }, { "DST_ALPHA", 0x304 },
		{ "ONE_MINUS_DST_ALPHA", 0x305 }, { "DST_COLOR", 0x306 }, { "ONE_MINUS_DST_COLOR", 0x307 },
		{ "CONSTANT_COLOR", 0x8001 }, { "ONE_MINUS_CONSTANT_COLOR", 0x8002 }, { "CONSTANT_ALPHA", 0x8003 },
		{ "ONE_MINUS_CONSTANT_ALPHA", 0x8004 } };
	// "0" is refused, so numbers are not read as values, only names.
	check_reader<BlendFactor>("BlendFactor", names, { "one_minus_constant_alpha", "0", "SRC_ALPHA_SATURATE" });
	// Writing gives back exactly the name each value was read from.
	for(const auto& [name, value]: names)
		EXPECT_EQ(write_enum(static_cast<BlendFactor>(value)), name);
	// 0x8005, one past the last factor, has no name and is written as the type name with its value
	// in hex.
	EXPECT_EQ(write_enum(static_cast<BlendFactor>(0x8005)), "BlendFactor(0x8005)");
}

TEST(EnumReaders, PredicateBothWays)
{
	const Names<Predicate> names = {
		{ "NEVER", 0x200 }, { "LESS", 0x201 }, { "EQUAL", 0x202 }, { "LEQUAL", 0x203 }, { "GREATER", 0x204 },
		{ "NOTEQUAL", 0x205 }, { "GEQUAL", 0x206 }, { "ALWAYS", 0x207 } };
	check_reader<Predicate>("Predicate", names, { "less", "LESS_EQUAL", "NOT_EQUAL" });
	for(const auto& [name, value]: names)
		EXPECT_EQ(write_enum(static_cast<Predicate>(value)), name);
	// Likewise 0x208, one past ALWAYS.
	EXPECT_EQ(write_enum(static_cast<Predicate>(0x208)), "Predicate(0x208)");
}

} // namespace
