/*
 * Checks VoxModel::read against VOX fixture files in the test data directory and against in-memory
 * prefixes of one of them. Small helpers build fixture paths, read a file into a model or into raw
 * bytes, compute the fixtures' palette entries and compare one voxel's centred position and
 * palette colour. The tests cover centring, the default palette, a model without voxels, the exact
 * error message for each malformed fixture, one error of another exception type, and every
 * truncation length of a valid file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <new>
#include <set>
#include <stdexcept>
#include <string>

#include "io/file.h"
#include "io/memory.h"
#include "production/vox_model.h"

namespace {

using Color = VoxModel::Color;
using Vector3 = VoxModel::Vector3;

std::string data_path(const std::string& name)
{
	// The directory comes from the VYN_TEST_DATA_DIR macro, so the build must define it for this
	// file to compile.
	return std::string(VYN_TEST_DATA_DIR)+"/"+name;
}

VoxModel read_file(const std::string& name)
{
	Vyn::IO::File file(data_path(name));
	return VoxModel::read(file);
}

std::string file_bytes(const std::string& name)
{
	std::ifstream in(data_path(name), std::ios::binary);
	// Reads the whole file as raw bytes; the binary flag keeps line-ending translation away from
	// them.
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Entry i of the fixtures' palette.
Color palette_entry(unsigned i)
{
	// A fixed formula lets tests name colours without a table; for example entry 2 is {2, 253, 87,
	// 254}.
	return Color{ std::uint8_t(i), std::uint8_t(255-i), std::uint8_t(i^0x55), std::uint8_t(255-i/2) };
}

void expect_voxel(const VoxModel& model, unsigned i, const Vector3& position, const Color& color)
{
	SCOPED_TRACE("voxel "+std::to_string(i));
	// ASSERT_LT returns from this helper only, skipping the element access when the index is past
	// the end, and the calling test goes on.
	ASSERT_LT(i, model.voxels.size());
	const VoxModel::Voxel& voxel = model.voxels[i];
	for(unsigned c=0; c<3; ++c)
		EXPECT_EQ(model.position(voxel)[c], position[c]) << "component " << c;
	EXPECT_EQ(model.color(voxel), color);
}

} // namespace

TEST(VoxModel, CentresVoxelsAndTakesColoursFromThePalette)
{
	VoxModel model = read_file("centred.vox");
	EXPECT_EQ(model.size[0], 10);
	EXPECT_EQ(model.size[1], 20);
	EXPECT_EQ(model.size[2], 4);
	// The voxel of index 0 between the corners is left out; the order is kept.
	ASSERT_EQ(model.voxels.size(), 3u);
	// The chunks before the palette hide a decoy palette among their children.
	expect_voxel(model, 0, { -5, -10, -2 }, palette_entry(0));
	// Size 10 x 20 x 4 gives half-sizes 5, 10 and 2, so the corners of the grid land at (-5, -10,
	// -2) and (4, 9, 1).
	expect_voxel(model, 1, { 4, 9, 1 }, palette_entry(254));
	expect_voxel(model, 2, { -4, -8, 1 }, palette_entry(1));
}

TEST(VoxModel, GoesOnAtTheEndOfTheVoxelChunk)
{
	VoxModel model = read_file("padded_xyzi.vox");
	ASSERT_EQ(model.voxels.size(), 1u);
	expect_voxel(model, 0, { 0, 0, 0 }, palette_entry(2));
}

TEST(VoxModel, DataWithoutPaletteTakesTheDefaultOne)
{
	const struct
	{
		unsigned index;
		Color color;
	} entries[] = {
		{ 0, { 0, 0, 0, 0 } },
		{ 1, { 255, 255, 255, 255 } },
		{ 6, { 255, 255, 0, 255 } },
		{ 7, { 255, 204, 255, 255 } },
		{ 215, { 0, 0, 51, 255 } },
		{ 216, { 238, 0, 0, 255 } },
		{ 226, { 0, 238, 0, 255 } },
		{ 236, { 0, 0, 238, 255 } },
		{ 246, { 238, 238, 238, 255 } },
		{ 255, { 17, 17, 17, 255 } } };
	const auto& palette = VoxModel::default_palette();
	for(const auto& e: entries)
		EXPECT_EQ(palette[e.index], e.color) << "entry " << e.index;

	VoxModel model = read_file("default_palette.vox");
	EXPECT_EQ(model.palette, palette);
	ASSERT_EQ(model.voxels.size(), 4u);
	EXPECT_EQ(model.color(model.voxels[0]), palette[1]);
	EXPECT_EQ(model.color(model.voxels[3]), palette[255]);
}

TEST(VoxModel, ModelWithoutVoxels)
{
	VoxModel model = read_file("empty.vox");
	EXPECT_TRUE(model.voxels.empty());
	// Entry 0 of the fixture's palette is expected at palette[1], so the stored palette is shifted
	// by one index.
	EXPECT_EQ(model.palette[1], palette_entry(0));
}

TEST(VoxModel, RefusesMalformedData)
{
	const struct
	{
		const char* file;
		const char* message;
	} cases[] = {
		{ "bad_magic.vox", "Error: VOX header not found" },
		{ "bad_main.vox", "Error: MAIN chunk not found" },
		{ "pack.vox", "Error: PACK chunk format not supported" },
		{ "no_size.vox", "Error: SIZE chunk not found" },
		{ "no_xyzi.vox", "Error: XYZI chunk not found" },
		{ "size_257.vox", "Error: model size 2 x 257 x 2 out of range" },
		{ "size_0.vox", "Error: model size 2 x 0 x 2 out of range" },
		{ "count_4294967280.vox", "Error: XYZI chunk too small for 4294967280 voxels" },
		{ "count_536870911.vox", "Error: 536870911 voxels exceed the limit of 16777216" },
		{ "count_16777217.vox", "Error: 16777217 voxels exceed the limit of 16777216" },
		{ "count_16777216.vox", "Error: VOX data ends before offset 67108924" },
		{ "xyzi_too_small.vox", "Error: XYZI chunk too small for 2 voxels" },
		{ "chunk_wraps.vox", "Error: chunk at offset 76 runs past the end of the data" },
		{ "chunk_past_end.vox", "Error: chunk at offset 76 runs past the end of the data" },
		{ "palette_cut.vox", "Error: VOX data ends before offset 1100" } };
	// For count_16777216 the count passes the limit but the data runs out; the reported offset,
	// 67108924, is 60 bytes beyond 16777216 voxels of four bytes each.
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.file);
		try
		{
			// Only std::runtime_error is caught; any other exception type escapes the loop and
			// fails the whole test.
			read_file(c.file);
			ADD_FAILURE() << "no exception";
		}
		catch(const std::runtime_error& e)
		{
			EXPECT_STREQ(e.what(), c.message);
		}
	}
}

TEST(VoxModel, CountAboveTheArrayLimitIsABadArrayLength)
{
	// std::bad_array_new_length is not a std::runtime_error, so this count, one above the
	// 536870911 listed among the malformed cases, needs a test of its own.
	EXPECT_THROW(read_file("count_536870912.vox"), std::bad_array_new_length);
}

// Cut before the palette, the data is refused except at a chunk boundary after
// the voxels; cut after it, nothing is missing.
TEST(VoxModel, TruncatedDataIsRefused)
{
	const std::string bytes = file_bytes("centred.vox");
	// The last 32 bytes of the fixture follow the palette, so any prefix reaching palette_end
	// holds the full palette.
	const std::size_t palette_end = bytes.size()-32;
	// After the voxels, the scene chunk and the layer chunk.
	const std::set<std::size_t> boundaries = { 76, 1148, 1168 };
	for(std::size_t length=0; length<bytes.size(); ++length)
	{
		SCOPED_TRACE("length "+std::to_string(length));
		Vyn::IO::Memory stream(bytes.data(), length);
		// A prefix ending exactly at one of the chunk boundaries reads without error and falls
		// back to the default palette; any other cut before palette_end must throw.
		if(length>=palette_end)
			EXPECT_EQ(VoxModel::read(stream).palette[1], palette_entry(0));
		else if(boundaries.count(length))
			EXPECT_EQ(VoxModel::read(stream).palette, VoxModel::default_palette());
		else
			EXPECT_THROW(VoxModel::read(stream), std::runtime_error);
	}
}
