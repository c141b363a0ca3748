#include "production/resources.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "core/key_error.h"
#include "datafile/exceptions.h"
#include "gl/effects/detail/minstd_random.h"
#include "gl/mesh.h"
#include "gl/object.h"
#include "gl/object_instance.h"
#include "gl/tag.h"
#include "gl/technique.h"
#include "production/vox_mesh.h"
#include "production/voxel_random.h"
#include "tests/demoscene/resources_fixture.h"

using namespace Vyn;

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Entry i of the fixtures' palette (tools/make_vox_fixtures.py).
Rgba palette_entry(unsigned i)
{
	return Rgba{ std::uint8_t(i), std::uint8_t(255-i), std::uint8_t(i^0x55), std::uint8_t(255-i/2) };
}

// One vertex of a voxel mesh as its parts.
struct Point
{
	Rgba color;
	float random[3];
	float position[3];
};

Point point(const GL::Mesh& mesh, unsigned i)
{
	const float* v = mesh.get_vertices().get_data().data()+i*mesh.get_vertices().get_stride();
	Point p;
	std::memcpy(p.color.data(), v, 4);
	std::memcpy(p.random, v+1, sizeof(p.random));
	std::memcpy(p.position, v+4, sizeof(p.position));
	return p;
}

// The values of the points in order, from the generator's outputs as the effects' tables take them.
class PlainRandom
{
private:
	GL::Detail::MinstdRandom generator;

public:
	float next() { return VoxelRandom::value(static_cast<std::uint32_t>(generator.draw()*2147483648.0)); }
};

// Whether a pixel within four of the window's centre has the colour, give or take one a channel.
bool colour_near_centre(const Rgba& color)
{
	GLint viewport[4] = { };
	glGetIntegerv(GL_VIEWPORT, viewport);
	unsigned char pixels[9*9*4] = { };
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(viewport[0]+viewport[2]/2-4, viewport[1]+viewport[3]/2-4, 9, 9, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
	for(unsigned i=0; i<9*9; ++i)
	{
		bool same = true;
		for(unsigned c=0; c<3; ++c)
			same = same && std::abs(pixels[4*i+c]-color[c])<=1;
		if(same)
			return true;
	}
	return false;
}

// The production's resources over a "data" directory of fixture files in a scratch working directory.
class ProductionResourcesTest: public DemoSceneTest::ResourcesTest
{
protected:
	void SetUp() override
	{
		ResourcesTest::SetUp();
		if(IsSkipped() || HasFatalFailure())
			return;
		std::filesystem::create_directories(root/"data");
		for(const char* name: { "centred.vox", "empty.vox", "default_palette.vox", "bad_magic.vox", "palette_cut.vox",
			"count_4294967280.vox", "count_536870912.vox", "padded_xyzi.vox", "voxel.tech", "voxel_points.glsl", "box.mesh", "box.object", "lit.glsl",
			"shadow.glsl" })
			std::filesystem::copy(std::string(VYN_TEST_DATA_DIR)+"/"+name, root/"data"/name);
	}

	// The directory is listed here: files written later are not seen.
	void make_resources()
	{
		resources = std::make_unique<Resources>("missing.pack");
	}

	void write_object(const std::string& name, const std::string& mesh)
	{
		std::ofstream(root/"data"/name) << "mesh \""+mesh+"\";\ntechnique \"voxel.tech\";\n";
	}
};

TEST_F(ProductionResourcesTest, VoxFileBecomesPointsCentredWithColoursAndRandomValues)
{
	make_resources();
	const GL::Mesh& mesh = resources->get<GL::Mesh>("centred.vox");
	EXPECT_EQ(&resources->get<GL::Mesh>("centred.vox"), &mesh);
	EXPECT_EQ(mesh.get_vertices().get_format(), vox_mesh_format());

	// The index-0 voxel between the corners is no point and takes no values.
	ASSERT_EQ(mesh.get_n_vertices(), 3u);
	ASSERT_EQ(mesh.get_batches().size(), 1u);
	const GL::Batch& batch = mesh.get_batches()[0];
	EXPECT_EQ(batch.get_type(), GL::POINTS);
	ASSERT_EQ(batch.size(), 3u);

	const struct
	{
		Rgba color;
		float position[3];
	} expected[] = {
		{ palette_entry(0), { -5, -10, -2 } },
		{ palette_entry(254), { 4, 9, 1 } },
		{ palette_entry(1), { -4, -8, 1 } },
	};
	PlainRandom random;
	for(unsigned i=0; i<3; ++i)
	{
		SCOPED_TRACE("point "+std::to_string(i));
		EXPECT_EQ(batch.get_index(i), i);
		Point p = point(mesh, i);
		EXPECT_EQ(p.color, expected[i].color);
		float first = random.next();
		float second = random.next();
		float third = random.next();
		EXPECT_EQ(p.random[0], third);
		EXPECT_EQ(p.random[1], second);
		EXPECT_EQ(p.random[2], first);
		for(unsigned c=0; c<3; ++c)
			EXPECT_EQ(p.position[c], expected[i].position[c]) << "component " << c;
	}
}

// Every file starts the generator anew, so the same data gives the same values.
TEST_F(ProductionResourcesTest, TwoCollectionsReadTheSameFileAlike)
{
	make_resources();
	const GL::Mesh& mesh = resources->get<GL::Mesh>("centred.vox");
	Resources other("missing.pack");
	const GL::Mesh& again = other.get<GL::Mesh>("centred.vox");
	EXPECT_NE(&again, &mesh);
	EXPECT_EQ(again.get_vertices().get_data(), mesh.get_vertices().get_data());
	EXPECT_EQ(point(mesh, 0).random[2], VoxelRandom::value(48271));
}

TEST_F(ProductionResourcesTest, DataWithoutPaletteTakesTheDefaultPalette)
{
	make_resources();
	const GL::Mesh& mesh = resources->get<GL::Mesh>("default_palette.vox");
	ASSERT_EQ(mesh.get_n_vertices(), 4u);
	const Rgba expected[] = { { 255, 255, 255, 255 }, { 0, 0, 51, 255 }, { 238, 0, 0, 255 }, { 17, 17, 17, 255 } };
	for(unsigned i=0; i<4; ++i)
		EXPECT_EQ(point(mesh, i).color, expected[i]) << "point " << i;
}

TEST_F(ProductionResourcesTest, ModelWithoutVoxelsHasAnEmptyPointBatch)
{
	make_resources();
	const GL::Mesh& mesh = resources->get<GL::Mesh>("empty.vox");
	EXPECT_EQ(mesh.get_n_vertices(), 0u);
	ASSERT_EQ(mesh.get_batches().size(), 1u);
	EXPECT_EQ(mesh.get_batches()[0].get_type(), GL::POINTS);
	EXPECT_EQ(mesh.get_batches()[0].size(), 0u);
}

TEST_F(ProductionResourcesTest, VoxobjIsTheVoxMeshWithTheVoxelTechnique)
{
	write_object("centred.object", "box.mesh");
	make_resources();

	const GL::Object& object = resources->get<GL::Object>("centred.voxobj");
	EXPECT_EQ(&resources->get<GL::Object>("centred.voxobj"), &object);
	EXPECT_EQ(object.get_mesh(0), &resources->get<GL::Mesh>("centred.vox"));
	EXPECT_EQ(object.get_technique(0), &resources->get<GL::Technique>("voxel.tech"));
	EXPECT_EQ(object.get_mesh(1), nullptr);

	// The name with the other suffix is the file's own object.
	const GL::Object& file_object = resources->get<GL::Object>("centred.object");
	EXPECT_NE(&file_object, &object);
	EXPECT_EQ(file_object.get_mesh(0), &resources->get<GL::Mesh>("box.mesh"));
}

// Meshes from data files and objects from their files.
// The voxel technique of the tests' data draws the points with their palette colours.
TEST_F(ProductionResourcesTest, VoxobjDrawsItsPointsInTheirColours)
{
	make_resources();
	// One voxel of index 3 in a 2 x 2 x 2 box: at the centre, where no camera moves it.
	GL::ObjectInstance instance(resources->get<GL::Object>("padded_xyzi.voxobj"));
	glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT);
	EXPECT_FALSE(colour_near_centre(palette_entry(2)));
	instance.render(GL::Tag());
	EXPECT_TRUE(colour_near_centre(palette_entry(2)));
}

TEST_F(ProductionResourcesTest, OtherNamesAreServedAsBefore)
{
	make_resources();
	const GL::Object& object = resources->get<GL::Object>("box.object");
	EXPECT_EQ(object.get_mesh(0), &resources->get<GL::Mesh>("box.mesh"));
	EXPECT_EQ(resources->get<GL::Mesh>("box.mesh").get_batches().size(), 1u);
}

TEST_F(ProductionResourcesTest, RefusedAndMissingModels)
{
	make_resources();
	const struct { const char* file; const char* message; } cases[] = {
		{ "bad_magic.vox", "bad_magic.vox: Error: VOX header not found" },
		{ "palette_cut.vox", "palette_cut.vox: Error: VOX data ends before offset 1100" },
		// The count is refused before anything is allocated for it.
		{ "count_4294967280.vox", "count_4294967280.vox: Error: XYZI chunk too small for 4294967280 voxels" },
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.file);
		try
		{
			resources->get<GL::Mesh>(c.file);
			ADD_FAILURE() << "no error";
		}
		catch(const DataFile::data_error& error)
		{
			EXPECT_EQ(error.source, c.file);
			EXPECT_STREQ(error.what(), c.message);
		}
	}
	EXPECT_THROW(resources->get<GL::Mesh>("count_536870912.vox"), std::bad_array_new_length);
	// Refused files leave nothing behind and fail again alike.
	EXPECT_THROW(resources->get<GL::Mesh>("bad_magic.vox"), DataFile::data_error);
	EXPECT_THROW(resources->get<GL::Object>("bad_magic.voxobj"), DataFile::data_error);

	// Names no source opens give no mesh, and so no object.
	EXPECT_THROW(resources->get<GL::Mesh>("none.vox"), key_error);
	EXPECT_THROW(resources->get<GL::Object>("none.voxobj"), key_error);
}

TEST_F(ProductionResourcesTest, VoxobjWithoutTheVoxelTechniqueFails)
{
	std::filesystem::remove(root/"data"/"voxel.tech");
	make_resources();
	EXPECT_THROW(resources->get<GL::Object>("centred.voxobj"), key_error);
	// The mesh was made and stays.
	EXPECT_EQ(resources->get<GL::Mesh>("centred.vox").get_n_vertices(), 3u);
}

} // namespace
