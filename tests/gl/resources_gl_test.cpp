/*
 * Tests GL::Resources against a live GL context: how a file's suffix decides between decoding an
 * image, compiling a module and parsing a data file, the default settings given to image textures,
 * and that failed loads store nothing and leave no stream open. A CountingSource serves every text
 * from memory and counts its open streams, so any test can check that each opened file was closed.
 * The fixtures build on one another: ResourcesGLTest registers the texts, ManagedResourcesGLTest
 * attaches a resource manager that loads synchronously, and LoadingThreadGLTest makes it load
 * asynchronously and drives frames until its items are loaded.
 */
#include "gl/resources.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/key_error.h"
#include "datafile/builtin_source.h"
#include "gl/compile_error.h"
#include "gl/extensions.h"
#include "gl/material.h"
#include "gl/mesh.h"
#include "gl/program.h"
#include "gl/renderer.h"
#include "gl/resource_manager.h"
#include "gl/resource_manager_entry.h"
#include "gl/texture_2d.h"
#include "gl/texture_cube.h"
#include "graphics/image.h"
#include "io/memory.h"
#include "strings/utils.h"
#include "tests/gl/expect_error.h"
#include "tests/gl/render_fixture.h"
#include "tests/gl/shader_sources.h"
#include "tests/gl/texture_probe.h"
#include "tests/support/gl_calls.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
namespace IO = Vyn::IO;
using Vyn::Test::expect_error;
using Vyn::Test::level_width;
using Vyn::Test::raw_parameter;
using Vyn::Test::read_level;
using Bytes = std::vector<unsigned char>;

// Reads a test data file whole, as bytes; a file that cannot be opened gives an empty string,
// because the failed stream yields no characters.
std::string read_fixture(const std::string& name)
{
	std::ifstream in(VYN_TEST_DATA_DIR "/" + name, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Texts by name, served from memory; counts the streams it opened that are
// still open.
class CountingSource: public Vyn::DataFile::BuiltinSource
{
public:
	// Raised by each CountedStream when it is made and lowered when it is destroyed, so zero means
	// every stream handed out has been deleted; open changes it through a const_cast because it is
	// const.
	int open_streams = 0;

	void add(const std::string& name, const std::string& text)
	{
		// add_object is given pointers into the map's copy, not into the argument; adding a name
		// again replaces its text.
		const std::string& stored = texts[name] = text;
		add_object(name, stored.data(), stored.size());
	}

	// Returns null for an unknown name, otherwise a new stream over the stored text that the
	// caller must delete for open_streams to drop again.
	IO::Seekable* open(const std::string& name) const override
	{
		auto found = texts.find(name);
		if(found == texts.end())
			return nullptr;
		return new CountedStream(found->second, const_cast<int&>(open_streams));
	}

private:
	class CountedStream: public IO::Memory
	{
	public:
		CountedStream(const std::string& text, int& count_):
			IO::Memory(text.data(), text.size()),
			count(count_)
		{
			++count;
		}
		~CountedStream() override { --count; }

	private:
		// Refers to the source's counter, so the source must outlive every stream it opened.
		int& count;
	};

	std::map<std::string, std::string> texts;
};

const char* const white_module =
	"#pragma VYN stage(vertex)\n"
	"layout(location=0) in vec4 position;\n"
	"void main() { gl_Position = position; }\n"
	"#pragma VYN stage(fragment)\n"
	"layout(location=0) out vec4 color;\n"
	"void main() { color = vec4(1.0); }\n";

class ResourcesGLTest: public Vyn::Test::GLTest
{
protected:
	void SetUp() override
	{
		GLTest::SetUp();
		// When the base skips the test, nothing here is set up and resources stays null.
		if(IsSkipped())
			return;
		resources = std::make_unique<GL::Resources>();
		// The same PNG bytes are decoded here, so image_bytes can give the pixels the GL should
		// hold.
		png = read_fixture("resources_test.png");
		IO::Memory stream(png.data(), png.size());
		image.load_io(stream);

		source.add("pic.png", png);
		source.add("pic.img", png);
		// A data-file texture whose three raw bytes the test expects back unchanged, with the
		// file's NEAREST filter.
		source.add("plain.tex2d", "filter NEAREST; storage RGB 1 1; raw_data \"\\x0a\\x0b\\x0c\";");
		// PNG bytes under a data-file suffix, which the test expects to fail to parse.
		source.add("png.tex2d", png);
		source.add("white.glsl", white_module);
		source.add("white.prog", white_module);
		// Both shader texts are C-escaped so they can sit inside quoted strings of the data file.
		source.add("flat.shader", "vertex_shader \""+Vyn::c_escape(Vyn::Test::passthrough_vertex())+"\";"
			" fragment_shader \""+Vyn::c_escape(Vyn::Test::colour_fragment("", "vec4(1.0)"))+"\";");
		source.add("tint.glsl", "const vec4 tint = vec4(1.0);\n");
		source.add("tinted.glsl", std::string("import tint;\n") + white_module);
		// Refers to an undeclared name, so compiling it fails.
		source.add("broken.glsl", "#pragma VYN stage(vertex)\nvoid main() { gl_Position = no_such_thing; }\n");
		// Loses against the built-in module of the name.
		source.add("unlit.glsl", "not a module at all");
		source.add("quad.mesh", "vertices VERTEX3 { vertex 0 0 0; vertex 1 0 0; vertex 0 1 0; };");
		source.add("sky.texcb", "storage RGBA 1; raw_data NEGATIVE_Z \"\\x01\\x02\\x03\\x04\";");
		resources->add_source(source);
	}

	// Level 0 of the image file as the GL would give it back.
	Bytes image_bytes() const
	{
		return Vyn::Test::packed_rows(image, 3, 0, image.height);
	}

	std::string png;
	Vyn::Graphics::Image image;
	CountingSource source;
	// Made with the context.
	std::unique_ptr<GL::Resources> resources;
};

TEST_F(ResourcesGLTest, TexturesDecodeImagesUnlessNamedAsDataFiles)
{
	[[maybe_unused]] Vyn::Test::DriverCacheScope mipmaps;
	for(const char* name: { "pic.png", "pic.img" })
	{
		SCOPED_TRACE(name);
		const GL::Texture2D& texture = resources->get<GL::Texture2D>(name);
		EXPECT_EQ(texture.get_width(), 4u);
		EXPECT_EQ(read_level(texture, 0, GL_RGB, 24), image_bytes());
	}

	const GL::Texture2D& plain = resources->get<GL::Texture2D>("plain.tex2d");
	EXPECT_EQ(read_level(plain, 0, GL_RGB, 3), (Bytes{ 10, 11, 12 }));
	EXPECT_EQ(plain.get_min_filter(), GL::NEAREST) << "the file's filter, not the collection's";
	// An image under a data-file name is read as a data file and fails so.
	EXPECT_ANY_THROW(resources->get<GL::Texture2D>("png.tex2d"));
	// Every stream, including the one opened by the failed load, has been closed again.
	EXPECT_EQ(source.open_streams, 0);
}

TEST_F(ResourcesGLTest, DefaultFilterOfImageTextures)
{
	[[maybe_unused]] Vyn::Test::DriverCacheScope mipmaps;
	// Which default filter applies depends on whether the context can generate mipmaps.
	if(GL::Texture::can_generate_mipmap())
	{
		ASSERT_EQ(resources->get_default_texture_filter(), GL::LINEAR_MIPMAP_LINEAR);
		const GL::Texture2D& mipmapped = resources->get<GL::Texture2D>("pic.png");
		EXPECT_TRUE(mipmapped.get_generate_mipmap());
		EXPECT_EQ(raw_parameter(mipmapped, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
		EXPECT_EQ(raw_parameter(mipmapped, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
		// The image is 4 wide, so the chain has widths 4, 2 and 1, and level 2 is the 1x1 level.
		EXPECT_EQ(level_width(mipmapped, 2), 1) << "the chain down to 1x1";
	}
	else
		EXPECT_EQ(resources->get_default_texture_filter(), GL::LINEAR);

	// The new default applies to textures made afterwards; pic.img is a different name, so it is a
	// new texture rather than the pic.png one already made.
	resources->set_default_texture_filter(GL::NEAREST);
	const GL::Texture2D& nearest = resources->get<GL::Texture2D>("pic.img");
	EXPECT_FALSE(nearest.get_generate_mipmap());
	EXPECT_EQ(raw_parameter(nearest, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
	EXPECT_EQ(raw_parameter(nearest, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
}

TEST_F(ResourcesGLTest, AnisotropyAndSrgbOfImageTextures)
{
	// The expected error comes from Texture::set_max_anisotropy, and even after this failure the
	// load must have closed its stream.
	resources->set_default_anisotropy(0.5f);
	expect_error<std::invalid_argument>([&] { resources->get<GL::Texture2D>("pic.png"); },
		"Texture::set_max_anisotropy");
	EXPECT_EQ(source.open_streams, 0);

	VYN_REQUIRE_GL_EXTENSION(GL::EXT_texture_filter_anisotropic);
	VYN_REQUIRE_GL_EXTENSION(GL::EXT_texture_sRGB);
	resources->set_default_anisotropy(8.0f);
	// The failed load stored nothing for pic.png, so this get makes the texture anew with the new
	// anisotropy and sRGB setting.
	resources->set_images_srgb(true);
	const GL::Texture2D& texture = resources->get<GL::Texture2D>("pic.png");
	EXPECT_EQ(texture.get_max_anisotropy(), 8.0f);
	EXPECT_EQ(raw_parameter(texture, GL_TEXTURE_MAX_ANISOTROPY_EXT), 8);
	EXPECT_EQ(GL::get_unsized_pixelformat(texture.get_format()), GL::SRGB);
}

TEST_F(ResourcesGLTest, ProgramsCompileModulesUnlessNamedAsDataFiles)
{
	// The ".shader" file is a data file: as a module it would not compile.
	for(const char* name: { "white.glsl", "white.prog", "tinted.glsl", "flat.shader", "unlit.glsl" })
	{
		SCOPED_TRACE(name);
		try
		{
			// Each name is caught separately, so one failure is reported with its message and the
			// other names are still tried.
			EXPECT_TRUE(resources->get<GL::Program>(name).is_linked());
		}
		catch(const std::exception& e)
		{
			ADD_FAILURE() << e.what();
		}
	}
}

TEST_F(ResourcesGLTest, FailedCompileStoresNothingAndClosesTheFile)
{
	// Run twice, so the second attempt must fail the same way rather than find a half-made
	// program.
	for(int attempt = 0; attempt < 2; ++attempt)
	{
		SCOPED_TRACE(attempt);
		EXPECT_THROW(resources->get<GL::Program>("broken.glsl"), std::runtime_error);
		EXPECT_EQ(source.open_streams, 0);
	}
	EXPECT_THROW(resources->get<GL::Program>("none.glsl"), Vyn::key_error);
}

TEST_F(ResourcesGLTest, TextureBaseFindsTheCubeByItsSuffix)
{
	// Asked for by the base type, the .texcb suffix yields a cube texture, and the same object is
	// returned when asked for as a TextureCube.
	GL::Texture& texture = resources->get<GL::Texture>("sky.texcb");
	EXPECT_EQ(&texture, &resources->get<GL::TextureCube>("sky.texcb"));
	EXPECT_EQ(texture.get_target(), static_cast<unsigned>(GL_TEXTURE_CUBE_MAP));
}

TEST_F(ResourcesGLTest, MeshesAreParsedAtOnceWithoutManager)
{
	// With no manager set, get parses the mesh at once.
	EXPECT_EQ(resources->get<GL::Mesh>("quad.mesh").get_n_vertices(), 3u);
}

class ManagedResourcesGLTest: public ResourcesGLTest
{
protected:
	void SetUp() override
	{
		ResourcesGLTest::SetUp();
		if(IsSkipped())
			return;
		// Synchronous loads make request_load complete before it returns.
		manager.set_async_loads(false);
		resources->set_resource_manager(&manager);
	}

	GL::ResourceManager manager;
};

TEST_F(ManagedResourcesGLTest, MeshIsLoadedByTheManager)
{
	GL::Mesh& mesh = resources->get<GL::Mesh>("quad.mesh");
	EXPECT_EQ(mesh.get_manager(), &manager);
	// With a manager, get only records where the mesh lives; nothing has been read yet, as the
	// zero vertex count and zero open streams show.
	EXPECT_FALSE(mesh.is_loaded());
	EXPECT_EQ(mesh.get_n_vertices(), 0u);
	ASSERT_NE(manager.get_resource_location(&mesh), nullptr);
	EXPECT_EQ(manager.get_resource_location(&mesh)->name, "quad.mesh");
	EXPECT_EQ(source.open_streams, 0);

	manager.request_load(&mesh);
	EXPECT_TRUE(mesh.is_loaded());
	EXPECT_EQ(mesh.get_n_vertices(), 3u);
	EXPECT_THROW(resources->get<GL::Mesh>("none.mesh"), Vyn::key_error);
}

TEST_F(ManagedResourcesGLTest, ImageTextureKeepsItsSettingsUntilLoaded)
{
	resources->set_default_texture_filter(GL::NEAREST);
	GL::Texture2D& texture = resources->get<GL::Texture2D>("pic.png");
	// The texture has no GL object yet, but it keeps the filter it was given, and setting it
	// raised no GL error.
	EXPECT_EQ(texture.get_id(), 0u);
	EXPECT_FALSE(texture.is_loaded());
	EXPECT_EQ(texture.get_min_filter(), GL::NEAREST);
	Vyn::Test::expect_no_gl_error("settings before the texture has a GL object");

	manager.request_load(&texture);
	ASSERT_TRUE(texture.is_loaded());
	texture.bind();
	GL::Texture::unbind();
	EXPECT_EQ(read_level(texture, 0, GL_RGB, 24), image_bytes());
	EXPECT_EQ(raw_parameter(texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
	EXPECT_EQ(raw_parameter(texture, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
	// A data-file texture is no business of the manager's.
	EXPECT_EQ(resources->get<GL::Texture2D>("plain.tex2d").get_manager(), nullptr);
}

/* What the resource manager loads on its loading thread: meshes, and
textures of PNG and JPEG images. */
class LoadingThreadGLTest: public ManagedResourcesGLTest
{
protected:
	void SetUp() override
	{
		ManagedResourcesGLTest::SetUp();
		if(IsSkipped())
			return;
		// Switched to asynchronous after the base set it synchronous, so loads now happen on the
		// loading thread.
		manager.set_async_loads(true);
		source.add("pic.jpg", read_fixture("../../graphics/data/stripes_16x20.jpg"));
		source.add("shape.mesh", "vertices VERTEX3 NORMAL3 COLOR4_UBYTE { normal 0 0 1; color 1 0 0 1;"
			" vertex -1 -1 0; vertex 1 -1 0; vertex 1 1 0; }; batch TRIANGLES { indices 0 1 2; };");
	}

	/* Frames that use every item, as frames that draw them do, until all are
	loaded; false when they are not within the limit. The manager drops a
	queued load that no frame has used for a while. */
	bool load(const std::vector<const GL::Resource*>& items)
	{
		// Gives up after 60 seconds so a stalled load fails the test instead of hanging it.
		const auto deadline = std::chrono::steady_clock::now()+std::chrono::seconds(60);
		const auto loaded = [this](const GL::Resource* item) { return manager.is_resource_loaded(item); };
		while(!std::all_of(items.begin(), items.end(), loaded))
		{
			if(std::chrono::steady_clock::now()>deadline)
				return false;
			for(const GL::Resource* item: items)
				manager.note_use(item);
			// One tick per frame; the 1 ms sleep leaves the loading thread time to make progress
			// between frames.
			manager.tick();
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		return true;
	}
};

/* Loaded fresh, drawn, unloaded and loaded again, the mesh now without the
colours it was drawn with: the loading thread calls no GL. */
TEST_F(LoadingThreadGLTest, NoGLCallComesFromTheLoadingThread)
{
	GL::Mesh& mesh = resources->get<GL::Mesh>("shape.mesh");
	const std::vector<const GL::Texture2D*> textures = {
		&resources->get<GL::Texture2D>("pic.png"), &resources->get<GL::Texture2D>("pic.jpg") };
	const std::vector<const GL::Resource*> items = { &mesh, textures[0], textures[1] };
	auto program = GL::Testing::standard_program(false);
	GL::Material material;

	Vyn::Test::load_every_entry_point();
	Vyn::Test::GLCallRecorder calls;
	// Two rounds: the second loads every item again after it was unloaded, with the mesh text
	// changed.
	for(int round = 0; round<2; ++round)
	{
		SCOPED_TRACE(round);
		ASSERT_TRUE(load(items));
		for(const GL::Texture2D* texture: textures)
		{
			GL::Renderer renderer;
			renderer.set_shader_program(program.get());
			renderer.set_material(&material);
			renderer.set_texture(texture);
			mesh.draw(renderer);
		}
		GL::Mesh::unbind();
		// Unloading each item makes the next round load it from scratch.
		for(const GL::Resource* item: items)
			manager.find_entry(item).unload();
		// The replaced text drops the colour attribute, so the second round loads a mesh with a
		// different vertex format.
		source.add("shape.mesh", "vertices VERTEX3 NORMAL3 { normal 0 0 1;"
			" vertex -1 -1 0; vertex 1 -1 0; vertex 1 1 0; }; batch TRIANGLES { indices 0 1 2; };");
	}
	// Across both rounds, no GL call was recorded from any thread other than the test's.
	EXPECT_EQ(calls.get_calls_off_thread(), std::vector<std::string>());
	EXPECT_GT(calls.count("glBindTexture")+calls.count("glBindTextureUnit"), 0u) << "the textures were drawn with";
}

} // namespace
