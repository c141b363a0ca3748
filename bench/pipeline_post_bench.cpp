// On Mesa's software renderer behind a private Xvfb: one frame of a 1280×720
// pipeline with two post-processors (a textured full-screen quad each) into an
// off-screen 1280×720 output, against the raw framebuffer binds, clear and quad
// draws of the same chain.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include <GL/gl.h>

#include "gl/extensions.h"
#include "gl/fragment_shader.h"
#include "gl/framebuffer.h"
#include "gl/mesh.h"
#include "gl/pipeline.h"
#include "gl/post_processor.h"
#include "gl/program.h"
#include "gl/render_target.h"
#include "gl/tex_unit.h"
#include "gl/renderer.h"
#include "gl/texture_2d.h"
#include "gl/vertex_shader.h"
#include "tests/gl/shader_sources.h"
#include "tests/support/gl_session.h"
#include "bench/gl_bench_main.h"

namespace {

namespace GL = Vyn::GL;

// Size of the pipeline and of every render target in both benchmarks.
constexpr unsigned width = 1280;
constexpr unsigned height = 720;

// One shader shared by both benchmarks: it maps the quad's xy from −1..1 to texcoord 0..1 (x=−1
// gives 0) and writes the inverted colour of the sampled texture.
std::unique_ptr<GL::Program> make_program()
{
	auto program = std::make_unique<GL::Program>();
	program->attach_shader_owned(new GL::VertexShader(Vyn::Test::vertex_prelude() +
		"ATTRIBUTE vec4 vertex;\nVARYING vec2 texcoord;\n"
		"void main() { gl_Position = vertex; texcoord = vertex.xy*0.5+0.5; }\n"));
	// GLSL 130 and later sample with texture, older versions with texture2D.
	program->attach_shader_owned(new GL::FragmentShader(Vyn::Test::colour_fragment(
		"#if __VERSION__ >= 130\n#define TEXTURE texture\n#else\n#define TEXTURE texture2D\n#endif\n"
		"uniform sampler2D source;\nVARYING vec2 texcoord;",
		"vec4(vec3(1.0)-TEXTURE(source, texcoord).rgb, 1.0)")));
	// An attribute binding takes effect at the next link, so it must come before link().
	program->bind_attribute(0, "vertex");
	program->link();
	return program;
}

// Draws a full-screen quad sampling the colour texture and leaves the depth texture unused; it
// keeps a reference, so the program must outlive it.
class Inverting: public GL::PostProcessor
{
private:
	const GL::Program& program;

public:
	explicit Inverting(const GL::Program& p): program(p) { }

	void render(GL::Renderer& renderer, const GL::Texture2D& colour, const GL::Texture2D&) override
	{
		// Push and pop keep the texture and program from staying in the renderer's state after
		// this step.
		renderer.push_state();
		renderer.set_texture(&colour);
		renderer.set_shader_program(&program);
		get_fullscreen_quad().draw(renderer);
		renderer.pop_state();
	}
};

GL::RenderTargetFormat target_format()
{
	// The same format for the output and for both raw targets, so both benchmarks write to alike
	// attachments.
	return ((GL::RENDER_COLOR, GL::RGB), GL::RENDER_DEPTH);
}

void pipeline_two_postprocessors(benchmark::State& state)
{
	auto program = make_program();
	Inverting first(*program), second(*program);
	GL::RenderTarget output(width, height, target_format());
	// One pass with an empty tag, then the two post-processors in the order added.
	GL::Pipeline pipeline(width, height);
	pipeline.add_pass(GL::Tag());
	pipeline.add_postprocessor(first);
	pipeline.add_postprocessor(second);
	for(auto _: state)
	{
		// Rebound each frame; the raw chain also ends in this output framebuffer.
		output.get_framebuffer().bind();
		// A new renderer each frame, so its setup is part of the timing.
		GL::Renderer renderer;
		pipeline.render(renderer, GL::Tag());
		// Waits until the software renderer has drawn the frame, so the time covers rendering and
		// not only queueing.
		glFinish();
	}
	// Leaves the default framebuffer bound for the benchmark that runs next.
	GL::Framebuffer::unbind();
}
BENCHMARK(pipeline_two_postprocessors)->Unit(benchmark::kMillisecond);

void raw_two_quads(benchmark::State& state)
{
	auto program = make_program();
	GL::RenderTarget output(width, height, target_format());
	// The two intermediate targets of the chain: target 0 is cleared as the pass's output, and
	// each quad samples the target before it.
	GL::RenderTarget targets[2] = { { width, height, target_format() }, { width, height, target_format() } };
	const GL::Mesh& quad = GL::PostProcessor::get_fullscreen_quad();
	// The quad's vertex setup, made once, as a program without the renderer would.
	{
		GL::Renderer renderer;
		renderer.set_shader_program(program.get());
		quad.draw(renderer);
	}
	const unsigned names[3] = { targets[0].get_framebuffer().get_id(), targets[1].get_framebuffer().get_id(),
		output.get_framebuffer().get_id() };
	const unsigned textures[2] = { targets[0].get_target_texture(GL::RENDER_COLOR).get_id(),
		targets[1].get_target_texture(GL::RENDER_COLOR).get_id() };
	// Attachments reach the GL at the first bind.
	for(const GL::RenderTarget* target: { &targets[0], &targets[1], &output })
		target->get_framebuffer().bind();
	// Back to the default framebuffer before the timed loop.
	GL::Framebuffer::unbind();
	program->bind();
	quad.bind();
	// Unit 0 stays active, so each glBindTexture in the loop binds to it.
	GL::TexUnit::get_unit(0).bind();
	for(auto _: state)
	{
		GL::glBindFramebuffer(GL_FRAMEBUFFER, names[0]);
		glViewport(0, 0, width, height);
		glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
		// i=0 draws into target 1 sampling target 0's colour; i=1 draws into the output sampling
		// target 1's colour.
		for(unsigned i = 0; i < 2; ++i)
		{
			GL::glBindFramebuffer(GL_FRAMEBUFFER, names[i + 1]);
			glViewport(0, 0, width, height);
			glBindTexture(GL_TEXTURE_2D, textures[i]);
			// The full-screen quad is drawn as a four-vertex strip.
			glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
		}
		glFinish();
	}
	// Restores every binding so the next benchmark starts from the defaults.
	glBindTexture(GL_TEXTURE_2D, 0);
	GL::glBindFramebuffer(GL_FRAMEBUFFER, 0);
	GL::Mesh::unbind();
	GL::Program::unbind();
}
BENCHMARK(raw_two_quads)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
	// Exits with 1 when start_gl_benchmarks fails, before any benchmark runs.
	if(!Vyn::Bench::start_gl_benchmarks(argc, argv))
		return 1;
	return Vyn::Bench::run_benchmarks();
}
