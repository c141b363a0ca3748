// On a 16×16 viewport of Mesa's software renderer behind a private Xvfb:
// 10,000 batches through the renderer, each in its own pushed state with its
// own placement, against the raw glUniformMatrix4fv and glDrawElements that
// draw the same.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include <GL/gl.h>

#include "gl/extensions.h"
#include "gl/matrix.h"
#include "gl/mesh.h"
#include "gl/program.h"
#include "gl/renderer.h"
#include "tests/support/gl_session.h"
#include "bench/gl_bench_main.h"
#include "bench/white_square.h"

namespace {

namespace GL = Vyn::GL;

constexpr unsigned batch_count = 10000;

std::vector<GL::Matrix> placements()
{
	std::vector<GL::Matrix> matrices;
	for(unsigned i=0; i<batch_count; ++i)
		matrices.push_back(GL::Matrix::translation(GL::Matrix::Vector3((i%7)*0.01f, (i%5)*0.01f, 0.0f)));
	return matrices;
}

void renderer_batches(benchmark::State& state)
{
	auto mesh = Vyn::Bench::square_mesh();
	auto program = Vyn::Bench::white_program();
	const std::vector<GL::Matrix> matrices = placements();
	for(auto _: state)
	{
		GL::Renderer renderer;
		renderer.set_shader_program(program.get());
		for(const GL::Matrix& matrix: matrices)
		{
			renderer.push_state();
			renderer.transform(matrix);
			mesh->draw(renderer);
			renderer.pop_state();
		}
		glFinish();
	}
	state.SetItemsProcessed(state.iterations()*batch_count);
}
BENCHMARK(renderer_batches)->Unit(benchmark::kMillisecond);

void raw_gl_batches(benchmark::State& state)
{
	auto mesh = Vyn::Bench::square_mesh();
	auto program = Vyn::Bench::white_program();
	const std::vector<GL::Matrix> matrices = placements();
	const GL::Matrix identity;
	// The mesh's vertex setup, made once, as a program without the renderer would.
	{
		GL::Renderer renderer;
		renderer.set_shader_program(program.get());
		mesh->draw(renderer);
	}
	const int projection = program->get_uniform_location("projection_matrix");
	const int eye = program->get_uniform_location("eye_obj_matrix");
	program->bind();
	mesh->bind();
	for(auto _: state)
	{
		GL::glUniformMatrix4fv(projection, 1, GL_FALSE, identity.data());
		for(const GL::Matrix& matrix: matrices)
		{
			GL::glUniformMatrix4fv(eye, 1, GL_FALSE, matrix.data());
			glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, nullptr);
		}
		glFinish();
	}
	GL::Mesh::unbind();
	GL::Program::unbind();
	state.SetItemsProcessed(state.iterations()*batch_count);
}
BENCHMARK(raw_gl_batches)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
	if(!Vyn::Bench::start_gl_benchmarks(argc, argv))
		return 1;
	glViewport(0, 0, 16, 16);
	return Vyn::Bench::run_benchmarks();
}
