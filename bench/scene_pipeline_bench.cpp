// On a 64×64 framebuffer of Mesa's software renderer behind a private Xvfb:
// 1,000 object instances of a scene, drawn by a pipeline through a view with
// a camera (culling included), against a raw loop that clears the same
// framebuffer, binds the program once and calls glUniformMatrix4fv and
// glDrawElements per instance.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include <GL/gl.h>

#include "gl/camera.h"
#include "gl/depth_test.h"
#include "gl/extensions.h"
#include "gl/framebuffer.h"
#include "gl/matrix.h"
#include "gl/mesh.h"
#include "gl/object.h"
#include "gl/object_instance.h"
#include "gl/pipeline.h"
#include "gl/program.h"
#include "gl/render_pass.h"
#include "gl/renderbuffer.h"
#include "gl/renderer.h"
#include "gl/simple_scene.h"
#include "gl/technique.h"
#include "gl/view.h"
#include "tests/support/gl_session.h"
#include "bench/gl_bench_main.h"
#include "bench/white_square.h"

namespace {

namespace GL = Vyn::GL;
using Vector3 = GL::Matrix::Vector3;

constexpr unsigned instance_count = 1000;
constexpr unsigned view_size = 64;

// A grid of small squares in front of the camera, all inside its view.
std::vector<GL::Matrix> placements()
{
	std::vector<GL::Matrix> matrices;
	for(unsigned i = 0; i<instance_count; ++i)
	{
		const Vector3 offset((i%40)*0.1f-2.0f, (i/40)*0.1f-1.25f, -5.0f-(i%3)*0.1f);
		matrices.push_back(GL::Matrix::translation(offset)*GL::Matrix::scaling(Vector3(0.04f, 0.04f, 0.04f)));
	}
	return matrices;
}

// The view's 64×64 target with colour and depth, the camera and the shared mesh and program.
struct Fixture
{
	GL::Renderbuffer color;
	GL::Renderbuffer depth;
	GL::Framebuffer target;
	GL::Camera camera;
	std::unique_ptr<GL::Mesh> mesh = Vyn::Bench::square_mesh();
	std::unique_ptr<GL::Program> program = Vyn::Bench::white_program();
	std::vector<GL::Matrix> matrices = placements();

	Fixture()
	{
		color.storage(GL::RGBA8, view_size, view_size);
		depth.storage(GL::DEPTH_COMPONENT24, view_size, view_size);
		target.attach(GL::COLOR_ATTACHMENT0, color);
		target.attach(GL::DEPTH_ATTACHMENT, depth);
		camera.set_depth_clip(0.1f, 20.0f);
		camera.set_aspect_ratio(1.0f);
		glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
	}
};

// Pixels of the bound framebuffer's 64×64 that something was drawn on: both
// ways must draw the same picture.
double lit_pixels()
{
	std::vector<unsigned char> pixels(view_size*view_size*4);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(0, 0, view_size, view_size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
	unsigned lit = 0;
	for(unsigned i = 0; i<pixels.size(); i += 4)
		lit += pixels[i]!=0;
	return lit;
}

void pipeline_scene(benchmark::State& state)
{
	Fixture fixture;
	GL::Technique technique;
	technique.add_pass(GL::Tag()).set_shader_program(fixture.program.get(), nullptr);
	GL::Object object(fixture.mesh.get(), &technique);
	std::vector<std::unique_ptr<GL::ObjectInstance>> instances;
	GL::SimpleScene scene;
	for(const GL::Matrix& matrix: fixture.matrices)
	{
		instances.push_back(std::make_unique<GL::ObjectInstance>(object));
		instances.back()->set_matrix(matrix);
		scene.add(*instances.back());
	}

	GL::View view(fixture.target);
	view.set_camera(&fixture.camera);
	GL::Pipeline pipeline(view);
	const GL::DepthTest depth_test;
	pipeline.add_pass(GL::Tag()).set_depth_test(&depth_test);
	pipeline.add_renderable(scene);
	view.set_content(&pipeline);
	for(auto _: state)
	{
		view.render();
		glFinish();
	}
	fixture.target.bind();
	state.counters["lit_pixels"] = lit_pixels();
	GL::Framebuffer::unbind();
	GL::DepthTest::unbind();
	state.SetItemsProcessed(state.iterations()*instance_count);
}
BENCHMARK(pipeline_scene)->Unit(benchmark::kMillisecond);

void raw_gl_scene(benchmark::State& state)
{
	Fixture fixture;
	std::vector<GL::Matrix> eye_matrices;
	for(const GL::Matrix& matrix: fixture.matrices)
		eye_matrices.push_back(fixture.camera.get_view_matrix()*matrix);
	// The mesh's vertex setup, made once, as a program without the engine's drawing would.
	{
		GL::Renderer renderer;
		renderer.set_shader_program(fixture.program.get());
		fixture.mesh->draw(renderer);
	}
	const int projection = fixture.program->get_uniform_location("projection_matrix");
	const int eye = fixture.program->get_uniform_location("eye_obj_matrix");
	fixture.target.bind();
	glEnable(GL_DEPTH_TEST);
	fixture.program->bind();
	fixture.mesh->bind();
	for(auto _: state)
	{
		glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
		GL::glUniformMatrix4fv(projection, 1, GL_FALSE, fixture.camera.get_projection_matrix().data());
		for(const GL::Matrix& matrix: eye_matrices)
		{
			GL::glUniformMatrix4fv(eye, 1, GL_FALSE, matrix.data());
			glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, nullptr);
		}
		glFinish();
	}
	state.counters["lit_pixels"] = lit_pixels();
	glDisable(GL_DEPTH_TEST);
	GL::Mesh::unbind();
	GL::Program::unbind();
	GL::Framebuffer::unbind();
	state.SetItemsProcessed(state.iterations()*instance_count);
}
BENCHMARK(raw_gl_scene)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
	if(!Vyn::Bench::start_gl_benchmarks(argc, argv))
		return 1;
	if(!GL::EXT_framebuffer_object)
	{
		std::fprintf(stderr, "needs GL_EXT_framebuffer_object\n");
		return 1;
	}
	return Vyn::Bench::run_benchmarks();
}
