/*
 * Exercises Mesh with GL: batch merging, refusal of bad load text without leaving indices past the
 * vertices, one shared index buffer as batches grow, face culling from the winding, asynchronous
 * loading across threads, and drawing after the vertex format changes. The fixture unbinds the
 * program, the mesh and face culling after each test. A call recorder counts GL calls by name.
 * drive runs an asynchronous loader step by step and gives each step that does not need the main
 * thread a fresh thread. for_each_path repeats a check on the fixed-function path and on the
 * shader path.
 */
#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <GL/gl.h>

#include "datafile/builtin_source.h"
#include "datafile/collection.h"
#include "gl/extensions.h"
#include "gl/invalid_operation.h"
#include "gl/material.h"
#include "gl/renderer.h"
#include "gl/resource_manager.h"
#include "io/memory.h"
#include "buffer_read_back.h"
#include "expect_error.h"
#include "render_fixture.h"
#include "tests/support/gl_calls.h"

namespace {

namespace GL = Vyn::GL;
using GL::Batch;
using GL::Mesh;
using GL::Testing::centre_pixel;
using GL::Testing::clear_to_black;
using GL::Testing::load_mesh;
using Vyn::Test::expect_error;

class MeshGLTest: public Vyn::Test::GLTest
{
protected:
	void TearDown() override
	{
		GL::Program::unbind();
		// Unbinding here keeps a mesh, program or culling state bound by one test from changing
		// what the next test draws.
		Mesh::unbind();
		GL::FaceCulling::unbind();
		GLTest::TearDown();
	}
};

const char* const triangle = "vertices VERTEX3 { vertex 0 0 0; vertex 1 0 0; vertex 0 1 0; };";

TEST_F(MeshGLTest, ConsecutiveBatchesOfOneListTypeMerge)
{
	auto mesh = load_mesh(std::string(triangle)+
		" batch TRIANGLES { indices 0 1 2; }; batch TRIANGLES { indices 2 1 0; }; batch LINES { indices 0 1; };");
	const std::vector<Batch>& batches = mesh->get_batches();
	ASSERT_EQ(batches.size(), 2u);
	EXPECT_EQ(batches[0].get_type(), GL::TRIANGLES);
	EXPECT_EQ(batches[0].size(), 6u);
	EXPECT_EQ(batches[0].get_index(3), 2u);
	EXPECT_EQ(batches[1].get_type(), GL::LINES);
	EXPECT_EQ(mesh->get_n_vertices(), 3u);
	EXPECT_EQ(Mesh(GL::VertexFormat()).get_n_vertices(), 0u);
}

void expect_indices_name_vertices(const Mesh& mesh)
{
	for(const Batch& batch: mesh.get_batches())
		if(batch.size())
			EXPECT_LT(batch.get_max_index(), mesh.get_n_vertices());
}

unsigned count_draws(const Vyn::Test::GLCallRecorder& calls)
{
	const std::vector<std::string>& names = calls.get_calls();
	// Counts recorded calls whose names begin with glDraw, so glDrawElements and
	// glDrawRangeElements count alike.
	return std::count_if(names.begin(), names.end(), [](const std::string& name){ return name.starts_with("glDraw"); });
}

// A refused load leaves nothing that indexes past the vertices, in an empty
// mesh or in one loaded before.
TEST_F(MeshGLTest, LoaderRefusals)
{
	struct Case
	{
		std::string text;
		std::string error;
	};
	const Case cases[] =
	{
		{ "vertices;", "test:1: std::invalid_argument (No vertex components)" },
		{ std::string(triangle)+" batch TRIANGLES { indices 0 1 3; };", "test: index 3 is beyond the 3 vertices" },
		{ "vertices VERTEX3 { vertex 0 0 0; vertex 1 0 0; }; batch TRIANGLES { indices 0 1 2; };", "test: index 2 is beyond the 2 vertices" },
		{ "batch TRIANGLES { indices 0 1 2; }; vertices VERTEX3 { vertex 0 0 0; bogus; };", "test:1: " },
		{ "winding counterclockwise;", "conversion of 'counterclockwise' to FaceWinding" },
	};
	// Each text is loaded into an empty mesh and into one already holding the triangle. After the
	// refusal the vertex and batch counts must be those from before, 0 and 0 or 3 and 1.
	for(const Case& c: cases)
		for(bool loaded: { false, true })
		{
			SCOPED_TRACE(c.text);
			SCOPED_TRACE(loaded ? "loaded before" : "empty");
			auto mesh = load_mesh(loaded ? std::string(triangle)+" batch TRIANGLES { indices 0 1 2; };" : "");
			Mesh::Loader loader(*mesh);
			const std::string error = GL::Testing::load_error(loader, c.text);
			EXPECT_NE(error.find(c.error), std::string::npos) << error;
			expect_indices_name_vertices(*mesh);
			EXPECT_EQ(mesh->get_n_vertices(), loaded ? 3u : 0u);
			EXPECT_EQ(mesh->get_batches().size(), loaded ? 1u : 0u);
		}
}

TEST_F(MeshGLTest, GrowingBatchVectorKeepsEveryBatchInTheIndexBuffer)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_vertex_buffer_object);
	Mesh mesh;
	for(unsigned i=0; i<40; ++i)
	{
		// Adding forty batches one at a time makes the vector reallocate as it grows, and that
		// must not leave any batch outside the mesh's shared index buffer.
		Batch batch(i%2 ? GL::LINES : GL::POINTS);
		batch.append(std::vector<unsigned>{ i, i+1, i*3 });
		mesh.add_batch(batch);
	}
	const std::vector<Batch>& batches = mesh.get_batches();
	ASSERT_EQ(batches.size(), 40u);
	for(const Batch& batch: batches)
		batch.update_buffer();
	ASSERT_NE(mesh.get_index_buffer(), nullptr);
	for(unsigned i=0; i<batches.size(); ++i)
	{
		SCOPED_TRACE(i);
		const Batch& batch = batches[i];
		EXPECT_EQ(batch.get_buffer(), mesh.get_index_buffer());
		// Index 2 of batch i is i*3, so each batch kept its own indices.
		EXPECT_EQ(batch.get_index(2), i*3);
		const std::vector<unsigned char> stored = Vyn::Test::read_back(*mesh.get_index_buffer(), batch.get_offset(), batch.get_data_size());
		EXPECT_EQ(std::memcmp(stored.data(), batch.get_data_pointer(), stored.size()), 0);
		if(i)
		{
			// Each batch's range starts at or after the end of the one before, so no two batches
			// share bytes of the buffer.
			EXPECT_GE(batch.get_offset(), batches[i-1].get_offset()+batches[i-1].get_data_size());
		}
	}
}

TEST_F(MeshGLTest, ClockwiseWindingCullsACounterclockwiseTriangle)
{
	auto program = GL::Testing::standard_program(false);
	GL::Material material;
	for(bool clockwise: { false, true })
	{
		SCOPED_TRACE(clockwise);
		auto mesh = GL::Testing::square_mesh(clockwise ? " winding CLOCKWISE;" : "");
		clear_to_black();
		{
			GL::Renderer renderer;
			renderer.set_shader_program(program.get());
			renderer.set_material(&material);
			mesh->draw(renderer);
			// Culling is on only for the clockwise mesh, and this is checked while the renderer is
			// still in scope.
			EXPECT_EQ(glIsEnabled(GL_CULL_FACE), clockwise);
		}
		// The clockwise winding culls the square, which leaves the black clear colour at the
		// centre.
		EXPECT_EQ(centre_pixel().r, clockwise ? 0 : 204);
	}
}

TEST_F(MeshGLTest, DrawingWithoutRendererWhileAnotherMeshIsBound)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_vertex_buffer_object);
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_vertex_array_object);
	auto bound = GL::Testing::square_mesh();
	auto other = GL::Testing::square_mesh();
	bound->bind();
	ASSERT_EQ(Mesh::current(), bound.get());
	try
	{
		other->draw();
		FAIL() << "no exception";
	}
	catch(const GL::invalid_operation& e)
	{
		EXPECT_STREQ(e.what(), "Mesh::draw");
	}
}

TEST_F(MeshGLTest, EmptyMeshDrawsNothing)
{
	Mesh mesh;
	GL::Renderer renderer;
	mesh.draw(renderer);
	// An empty mesh draws without throwing and still has no data.
	EXPECT_EQ(mesh.get_data_size(), 0u);
}

/* Runs the loader's steps, those off the main thread on threads of their own;
a step's exception leaves here. */
std::vector<int> drive(GL::Resource::AsyncLoader& loader)
{
	// threads records 0 for each step run here and 1 for each step run on a worker, in order.
	std::vector<int> threads;
	bool done = false;
	while(!done)
	{
		if(loader.needs_main_thread())
		{
			threads.push_back(0);
			done = loader.step();
		}
		else
		{
			std::exception_ptr error;
			// done and error are written by the worker and read only after join, which orders
			// those writes before the reads.
			std::thread worker([&loader, &done, &error]{
				try
				{
					done = loader.step();
				}
				catch(...)
				{
					// An exception leaving a std::thread's function would call std::terminate, so
					// it is carried out and rethrown on this thread.
					error = std::current_exception();
				}
			});
			worker.join();
			threads.push_back(1);
			if(error)
				std::rethrow_exception(error);
		}
	}
	return threads;
}

TEST_F(MeshGLTest, AsynchronousLoadAndReloadAfterUnload)
{
	const std::string text = std::string(triangle)+" batch TRIANGLES { indices 0 1 2; };";
	// Whether vertex buffer objects exist decides both whether the loader makes buffers and which
	// steps it runs.
	const bool buffers = static_cast<bool>(GL::ARB_vertex_buffer_object);

	Mesh mesh;
	auto other = GL::Testing::square_mesh();
	for(int round=0; round<2; ++round)
	{
		SCOPED_TRACE(round);
		Vyn::IO::Memory stream(text.data(), text.size());
		std::unique_ptr<GL::Resource::AsyncLoader> loader(mesh.load(stream, nullptr));
		EXPECT_EQ(mesh.get_index_buffer()!=nullptr, buffers) << "the loader makes the buffers";
		// With vertex array objects, another mesh is bound during the load, so the loader's
		// main-thread steps run while a different mesh is current.
		if(GL::ARB_vertex_array_object)
			other->bind();
		const std::vector<int> threads = drive(*loader);
		// With buffers the steps alternate worker, main, worker, main; without them the whole load
		// is one worker step.
		if(buffers)
			EXPECT_EQ(threads, (std::vector<int>{ 1, 0, 1, 0 }));
		else
			EXPECT_EQ(threads, (std::vector<int>{ 1 }));
		loader.reset();
		ASSERT_EQ(mesh.get_batches().size(), 1u);
		EXPECT_EQ(mesh.get_n_vertices(), 3u);
		if(buffers)
		{
			EXPECT_GT(mesh.get_data_size(), 0u);
			// The first three bytes of the index buffer are 0, 1, 2, so these three indices are
			// stored one byte each.
			const std::vector<unsigned char> stored = Vyn::Test::read_back(*mesh.get_index_buffer(), 0, 3);
			EXPECT_EQ(stored, (std::vector<unsigned char>{ 0, 1, 2 }));
		}

		// The second round loads into the same mesh after unload, which must have cleared the
		// batches, the index buffer and the data size.
		mesh.unload();
		EXPECT_TRUE(mesh.get_batches().empty());
		EXPECT_EQ(mesh.get_index_buffer(), nullptr);
		EXPECT_EQ(mesh.get_data_size(), 0u);
	}
}

// The loader's destructor lets the mesh be drawn again.
TEST_F(MeshGLTest, RefusedAsynchronousLoadLeavesNothingToDraw)
{
	const std::string text = "vertices VERTEX3 { vertex 0 0 0; vertex 1 0 0; }; batch TRIANGLES { indices 0 1 2; };";
	Mesh mesh;
	Vyn::IO::Memory stream(text.data(), text.size());
	std::unique_ptr<GL::Resource::AsyncLoader> loader(mesh.load(stream, nullptr));
	// Only two vertices exist, so a step refuses index 2 and the error comes out of drive.
	expect_error<std::runtime_error>([&]{ drive(*loader); }, "async: index 2 is beyond the 2 vertices");
	loader.reset();
	expect_indices_name_vertices(mesh);

	Vyn::Test::GLCallRecorder calls;
	GL::Renderer renderer;
	mesh.draw(renderer);
	// The refused load leaves no batch that issues a draw call.
	EXPECT_EQ(count_draws(calls), 0u);
}

// Runs the check with a fixed-function renderer, where the GL has that
// pipeline, and with one of the flat standard program.
void for_each_path(const std::function<void(GL::Renderer&, bool shaders)>& check)
{
	auto program = GL::Testing::standard_program(false);
	GL::Material material;
	for(bool shaders: { false, true })
	{
		SCOPED_TRACE(shaders ? "shader path" : "fixed-function path");
		if(!shaders && !GL::VYN_legacy_features)
			continue;
		GL::Renderer renderer;
		if(shaders)
		{
			renderer.set_shader_program(program.get());
			renderer.set_material(&material);
		}
		check(renderer, shaders);
	}
}

/* Without vertex buffer objects the arrays point into client memory, which
stays where it is from one batch to the next: each path sets the two
pointers once for two draws of two batches. */
TEST_F(MeshGLTest, ConsecutiveBatchesSetTheVertexPointersOnce)
{
	auto mesh = load_mesh("vertices VERTEX3 COLOR4_UBYTE { color 1 0 0 1; vertex 0 0 0; vertex 1 0 0; vertex 0 1 0; };"
		" batch TRIANGLES { indices 0 1 2; }; batch LINES { indices 0 1; };");
	ASSERT_EQ(mesh->get_batches().size(), 2u);
	// The recorder sees only entry points loaded before it, as the draw's is here.
	static_cast<void>(static_cast<bool>(GL::EXT_draw_range_elements));
	for_each_path([&mesh](GL::Renderer& renderer, bool) {
		Vyn::Test::GLCallRecorder calls;
		mesh->draw(renderer);
		mesh->draw(renderer);
		// Two batches drawn twice give four draws but only two pointer calls in all: the pointers
		// set for the first batch stay valid for the rest.
		EXPECT_EQ(count_draws(calls), 4u);
		EXPECT_EQ(calls.count("glVertexAttribPointer")+calls.count("glVertexPointer")+calls.count("glColorPointer"), 2u)
			<< testing::PrintToString(calls.get_calls());
	});
}

bool colour_array_enabled(bool shaders)
{
	if(!shaders)
		return glIsEnabled(GL_COLOR_ARRAY);
	GLint enabled = 0;
	GL::glGetVertexAttribiv(3, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
	return enabled;
}

const char* const coloured_triangle = "vertices VERTEX3 NORMAL3 COLOR4_UBYTE { normal 0 0 1; color 1 0 0 1;"
	" vertex -1 -1 0; vertex 1 -1 0; vertex 1 1 0; }; batch TRIANGLES { indices 0 1 2; };";

// Without colours, and more vertices than the coloured triangle's memory held.
std::string plain_square()
{
	std::string square = "vertices VERTEX3 NORMAL3 { normal 0 0 1;";
	for(unsigned i=0; i<16; ++i)
		square += " vertex -1 -1 0; vertex 1 -1 0; vertex 1 1 0; vertex -1 1 0;";
	// Sixteen copies of four vertices make 64, and indices 60 to 63 use the last copy, so a draw
	// reads well past where the triangle's three vertices ended.
	return square+" }; batch TRIANGLES { indices 60 61 62 60 62 63; };";
}

/* Vertices loaded again without colours: the next draw leaves the colour
array off instead of reading the freed memory of the old colours. */
TEST_F(MeshGLTest, NewVertexFormatDrawsWithoutTheArraysItLacks)
{
	for_each_path([](GL::Renderer& renderer, bool shaders) {
		auto mesh = load_mesh(coloured_triangle);
		mesh->draw(renderer);
		EXPECT_TRUE(colour_array_enabled(shaders));

		Mesh::Loader loader(*mesh);
		GL::Testing::load_text(loader, plain_square());
		mesh->draw(renderer);
		EXPECT_FALSE(colour_array_enabled(shaders));
	});
}

void load_asynchronously(Mesh& mesh, const std::string& text)
{
	Vyn::IO::Memory stream(text.data(), text.size());
	// The loader is destroyed when this returns, after every step has run.
	std::unique_ptr<GL::Resource::AsyncLoader> loader(mesh.load(stream, nullptr));
	drive(*loader);
}

/* A drawn mesh unloaded and loaded again through its asynchronous loader,
the steps that need no context on other threads: those threads call no GL,
and the next draw leaves the colour array that only the old format had off. */
TEST_F(MeshGLTest, ReloadOfADrawnMeshCallsNoGLOffTheMainThread)
{
	for_each_path([](GL::Renderer& renderer, bool shaders) {
		Mesh mesh;
		load_asynchronously(mesh, coloured_triangle);
		mesh.draw(renderer);
		EXPECT_TRUE(colour_array_enabled(shaders));
		mesh.unload();

		// Loading every entry point first lets the recorder see any GL call that the worker steps
		// might make.
		Vyn::Test::load_every_entry_point();
		{
			Vyn::Test::GLCallRecorder calls;
			load_asynchronously(mesh, plain_square());
			EXPECT_EQ(calls.get_calls_off_thread(), std::vector<std::string>());
		}
		mesh.draw(renderer);
		EXPECT_FALSE(colour_array_enabled(shaders));
	});
}

TEST_F(MeshGLTest, DrawingAsksItsManagerToLoadIt)
{
	static const char text[] = "vertices VERTEX3 NORMAL3 { normal 0 0 1; vertex -1 -1 0; vertex 1 -1 0; vertex 1 1 0; vertex -1 1 0; };"
		" batch TRIANGLES { indices 0 1 2 0 2 3; };";
	Vyn::DataFile::BuiltinSource source;
	source.add_object("square.mesh", text);
	Vyn::DataFile::Collection collection;
	collection.add_source(source);
	GL::ResourceManager manager;
	// Synchronous loads make the draw load the mesh before it returns, so the pixel can be checked
	// at once.
	manager.set_async_loads(false);
	Mesh mesh(&manager);
	manager.set_location(&mesh, collection, "square.mesh");
	// Setting a location alone loads nothing.
	EXPECT_TRUE(mesh.get_batches().empty());

	auto program = GL::Testing::standard_program(false);
	GL::Material material;
	clear_to_black();
	{
		GL::Renderer renderer;
		renderer.set_shader_program(program.get());
		renderer.set_material(&material);
		mesh.draw(renderer);
	}
	EXPECT_EQ(mesh.get_batches().size(), 1u);
	EXPECT_TRUE(manager.is_resource_loaded(&mesh));
	EXPECT_EQ(centre_pixel().r, 204);
}

} // namespace
