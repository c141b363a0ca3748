// The layout texts that linking hashes, and the probing for binding points.
#include "gl/detail/uniform_layout.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "core/hash.h"

namespace {

namespace GL = Vyn::GL;
namespace Detail = Vyn::GL::Detail;

// Fills only name, location, type and size; the remaining fields keep their defaults.
GL::Program::UniformInfo uniform(const char* name, int location, unsigned type, unsigned size)
{
	GL::Program::UniformInfo info;
	info.name = name;
	info.location = location;
	info.type = type;
	info.size = size;
	return info;
}

TEST(UniformLayoutTest, BlockTextHasOneLinePerMember)
{
	// std140 block { vec4 a; float b; }
	const GL::Program::UniformInfo a = uniform("a", 0, 0x8B52, 1);
	const GL::Program::UniformInfo b = uniform("b", 16, 0x1406, 1);
	// Each member becomes location:name:type:size, the type in lower-case hex without a prefix,
	// and every line ends in a newline.
	EXPECT_EQ(Detail::block_layout_text({ &a, &b }), "0:a:8b52:1\n16:b:1406:1\n");

	// Default-block locations are written unsigned, -1 too.
	const GL::Program::UniformInfo lights = uniform("lights", 3, 0x8B5C, 4);
	const GL::Program::UniformInfo unused = uniform("unused", -1, 0x1404, 1);
	EXPECT_EQ(Detail::block_layout_text({ &lights, &unused }), "3:lights:8b5c:4\n4294967295:unused:1404:1\n");

	// An empty member list gives empty text.
	EXPECT_EQ(Detail::block_layout_text({ }), "");
}

TEST(UniformLayoutTest, ProgramTextHasOneLinePerBlockInNameOrder)
{
	GL::Program::UniformBlockMap blocks;
	blocks["Light"].bind_point = 12;
	blocks["Light"].layout_hash = 0xDEADBEEF;
	blocks[""].bind_point = -1;
	blocks[""].layout_hash = 0x811C9DC5;
	blocks["Camera"].bind_point = 0;
	blocks["Camera"].layout_hash = 0x10;
	// Lines are bind_point:hash, sorted by block name so the empty name comes first; the bind
	// point stays signed, unlike a member location, and the hash is hex with no leading zeros, so
	// 0x10 becomes 10.
	EXPECT_EQ(Detail::program_layout_text(blocks), "-1:811c9dc5\n0:10\n12:deadbeef\n");
}

TEST(UniformLayoutTest, HashIsFnv1aOfTheText)
{
	EXPECT_EQ(Detail::layout_hash(""), 0x811C9DC5u);
	const std::string text = "0:a:8b52:1\n16:b:1406:1\n";
	// The hash must equal Vyn::hash32 over the same bytes with 32 as the last argument.
	EXPECT_EQ(Detail::layout_hash(text), Vyn::hash32(text.data(), text.size(), 32));
}

TEST(UniformLayoutTest, BindPointsProbeFromTheHash)
{
	std::vector<bool> taken(4);
	// The probe starts at the hash modulo the number of points, 6 % 4 = 2, and marks the point it
	// returns as taken.
	EXPECT_EQ(Detail::take_bind_point(6, taken), 2u);
	// Equal modulo the count: the next points, wrapping to 0 after the last.
	EXPECT_EQ(Detail::take_bind_point(10, taken), 3u);
	// 2 % 4 = 2 and 3 are both taken, so the probe wraps to 0; then 7 % 4 = 3 and 0 are taken,
	// leaving 1 as the last free point.
	EXPECT_EQ(Detail::take_bind_point(2, taken), 0u);
	EXPECT_EQ(Detail::take_bind_point(7, taken), 1u);
	EXPECT_EQ(taken, std::vector<bool>(4, true));
}

TEST(UniformLayoutTest, NoFreeBindPointIsAnError)
{
	// A count of zero, where no point exists at all, must throw just like a full set.
	for(unsigned count: { 0u, 1u, 3u })
	{
		SCOPED_TRACE(count);
		std::vector<bool> taken(count, true);
		try
		{
			Detail::take_bind_point(5, taken);
			ADD_FAILURE() << "no exception";
		}
		catch(const std::logic_error& error)
		{
			EXPECT_STREQ(error.what(), "Program::link");
		}
	}
}

} // namespace
