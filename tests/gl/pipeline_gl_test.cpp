// Pipelines on the harness's context: passes and renderable entries with fake
// renderables, the render targets the configuration makes, and what the
// window shows through post-processors, multisampling and hdr.
#include "gl/pipeline.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "gl/blend.h"
#include "gl/clipping.h"
#include "gl/depth_test.h"
#include "gl/extensions.h"
#include "gl/framebuffer.h"
#include "gl/lighting.h"
#include "gl/mesh.h"
#include "gl/fragment_shader.h"
#include "gl/mesh_builder.h"
#include "gl/post_processor.h"
#include "gl/program.h"
#include "gl/program_data.h"
#include "gl/render_target.h"
#include "gl/renderbuffer.h"
#include "gl/renderer.h"
#include "gl/texture_2d.h"
#include "gl/vertex_shader.h"
#include "gl/view.h"
#include "tests/gl/allocation_count.h"
#include "tests/gl/shader_sources.h"
#include "tests/gl/texture_probe.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;

// The harness window's size; the window framebuffer's own may be what another test's viewport was.
const unsigned window_width = 320;
const unsigned window_height = 240;

// Draws into the window with its whole size as the viewport, whatever raw GL calls left.
class PipelineGLTest: public Vyn::Test::GLTest
{
protected:
	// The base setup runs first and may skip the test. Binding and sizing the window only makes
	// sense when a context exists, hence the early return.
	void SetUp() override
	{
		GLTest::SetUp();
		if(IsSkipped())
			return;
		GL::Framebuffer& window = GL::Framebuffer::system();
		window.bind();
		window.viewport(0, 0, window_width, window_height);
	}
};

using Pixel = std::array<int, 3>;

// What a fake drew: its name and the pass tag.
struct Drawn
{
	// For setup and finish entries the name carries a "setup " or "finish " prefix and the tag is
	// default.
	std::string name;
	GL::Tag tag;

	// The defaulted equality lets EXPECT_EQ compare whole logs, and operator<< below prints a
	// mismatch as name@tag id.
	bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& drawn)
{
	return out << drawn.name << '@' << drawn.tag.id;
}

class LoggingRenderable: public GL::Renderable
{
private:
	std::string name;
	// Held by reference, so the log must outlive the renderable; even the const render appends
	// through it.
	std::vector<Drawn>& log;

public:
	LoggingRenderable(const std::string& n, std::vector<Drawn>& l): name(n), log(l) { }

	// Frame hooks log the default tag, which keeps them apart from the tagged render entries.
	void setup_frame(GL::Renderer&) override { log.push_back({ "setup " + name, GL::Tag() }); }
	void finish_frame() override { log.push_back({ "finish " + name, GL::Tag() }); }
	void render(GL::Renderer&, const GL::Tag& tag) const override { log.push_back({ name, tag }); }
};

// What a post-processor was given and what was bound while it ran.
struct PostCall
{
	// Texture ids of the colour and depth inputs; zero means no call was recorded.
	unsigned colour = 0;
	unsigned depth = 0;
	// The framebuffer bound during the call, and the renderer state and bindings in effect at that
	// moment.
	const GL::Framebuffer* output = nullptr;
	const GL::Lighting* lighting = nullptr;
	const GL::Clipping* clipping = nullptr;
	const GL::DepthTest* depth_test = nullptr;
	const GL::Blend* blend = nullptr;
};

// Records its calls into a log reserved beforehand, so that recording allocates nothing.
class RecordingPostProcessor: public GL::PostProcessor
{
private:
	std::vector<PostCall>& log;
	// Optional flag, set on destruction, that lets a test see whether the pipeline deleted this
	// post-processor.
	bool* destroyed;

public:
	explicit RecordingPostProcessor(std::vector<PostCall>& l, bool* d = nullptr): log(l), destroyed(d) { }
	~RecordingPostProcessor() override
	{
		if(destroyed)
			*destroyed = true;
	}

	void render(GL::Renderer& renderer, const GL::Texture2D& colour, const GL::Texture2D& depth) override
	{
		log.push_back({ colour.get_id(), depth.get_id(), GL::Framebuffer::current(), renderer.get_state().lighting,
			renderer.get_state().clipping, GL::Bindable<GL::DepthTest>::current(), GL::Bindable<GL::Blend>::current() });
	}
};

// A square from -size to size in x and y at depth z, as a triangle strip.
std::unique_ptr<GL::Mesh> square(float size, float z)
{
	// Vertices go in strip order top-left, bottom-left, top-right, bottom-right, so the two
	// triangles cover the whole square.
	auto mesh = std::make_unique<GL::Mesh>(GL::VERTEX3);
	GL::MeshBuilder builder(*mesh);
	builder.begin(GL::TRIANGLE_STRIP);
	builder.vertex(-size, size, z);
	builder.vertex(-size, -size, z);
	builder.vertex(size, size, z);
	builder.vertex(size, -size, z);
	builder.end();
	return mesh;
}

// A square of one colour (components may exceed 1), placed in clip space as it stands.
class ColourSquare: public GL::Renderable
{
private:
	std::unique_ptr<GL::Mesh> mesh;
	std::unique_ptr<GL::Program> shader;
	GL::ProgramData data;

public:
	// Members initialise in declaration order, and data takes shader.get(). The shader must
	// therefore stay declared before data.
	ColourSquare(float r, float g, float b, float size = 1.0f, float z = 0.0f):
		mesh(square(size, z)),
		shader(make_program()),
		data(shader.get())
	{
		data.uniform("colour", r, g, b);
	}

	static std::unique_ptr<GL::Program> make_program()
	{
		auto result = std::make_unique<GL::Program>();
		result->attach_shader_owned(new GL::VertexShader(Vyn::Test::vertex_prelude() +
			"ATTRIBUTE vec4 vertex;\nvoid main() { gl_Position = vertex; }\n"));
		result->attach_shader_owned(new GL::FragmentShader(Vyn::Test::colour_fragment("uniform vec3 colour;", "vec4(colour, 1.0)")));
		// Attribute index 0 is bound to "vertex" before link(), matching the first attribute of
		// the VERTEX3 mesh.
		result->bind_attribute(0, "vertex");
		result->link();
		return result;
	}

	void render(GL::Renderer& renderer, const GL::Tag&) const override
	{
		// Push and pop keep this shader program from leaking into whatever the renderer draws
		// next.
		renderer.push_state();
		renderer.set_shader_program(shader.get(), &data);
		mesh->draw(renderer);
		renderer.pop_state();
	}
};

// Draws the full-screen quad with the colour texture's colour mapped by the expression of "c".
class MappingPostProcessor: public GL::PostProcessor
{
private:
	std::unique_ptr<GL::Program> shader;

public:
	explicit MappingPostProcessor(const std::string& mapping)
	{
		shader = std::make_unique<GL::Program>();
		// texcoord maps clip space to texture space: x of -1 gives 0, 0 gives 0.5, and 1 gives 1.
		shader->attach_shader_owned(new GL::VertexShader(Vyn::Test::vertex_prelude() +
			"ATTRIBUTE vec4 vertex;\nVARYING vec2 texcoord;\n"
			"void main() { gl_Position = vertex; texcoord = vertex.xy*0.5+0.5; }\n"));
		// The TEXTURE macro picks texture() for GLSL 130 and later, and texture2D() before that.
		shader->attach_shader_owned(new GL::FragmentShader(Vyn::Test::colour_fragment(
			"#if __VERSION__ >= 130\n#define TEXTURE texture\n#else\n#define TEXTURE texture2D\n#endif\n"
			"uniform sampler2D source;\nVARYING vec2 texcoord;",
			"vec4(" + mapping + ", 1.0)")));
		shader->bind_attribute(0, "vertex");
		shader->link();
	}

	void render(GL::Renderer& renderer, const GL::Texture2D& colour, const GL::Texture2D&) override
	{
		renderer.push_state();
		// Only the colour texture is bound; the depth texture goes unused.
		renderer.set_texture(&colour);
		renderer.set_shader_program(shader.get());
		get_fullscreen_quad().draw(renderer);
		renderer.pop_state();
	}
};

// Inverting the red square's (1, 0, 0) gives (0, 1, 1), which reads back as cyan, Pixel{ 0, 255,
// 255 }.
const char invert[] = "vec3(1.0)-TEXTURE(source, texcoord).rgb";
const char halve[] = "TEXTURE(source, texcoord).rgb*0.5";

// The window's pixel, with the window's framebuffer bound.
Pixel window_pixel(int x, int y)
{
	// Reads come from the bound framebuffer, so the window is bound again after a pipeline may
	// have left a target bound.
	GL::Framebuffer::system().bind();
	unsigned char rgba[4] = { };
	// Pack alignment 1 keeps the read free of row padding; alpha is read but dropped.
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
	return { rgba[0], rgba[1], rgba[2] };
}

// One frame of the window's view with the pipeline as content, the window cleared black.
void draw_frame(GL::Pipeline& pipeline)
{
	GL::View view(GL::Framebuffer::system());
	view.set_content(&pipeline);
	// The clear colour is set just before rendering so the frame starts from black, whatever an
	// earlier test left.
	glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
	view.render();
}

// A pipeline of the window's size.
GL::Pipeline window_pipeline()
{
	// Returned by value; the tests move the pipeline into a local.
	return GL::Pipeline(window_width, window_height);
}

// sky and caster are pass renderables, while ground goes into every pass and shadowed only into
// "shadow". The frame sets up all four, draws each pass's own renderable before its entries, then
// finishes all four.
TEST_F(PipelineGLTest, PassesDrawTheirOwnRenderableThenTheEntriesOfTheirTag)
{
	std::vector<Drawn> log;
	LoggingRenderable sky("sky", log), caster("caster", log), ground("ground", log), shadowed("shadowed", log);
	GL::Pipeline pipeline(64, 64);
	pipeline.add_pass("main", &sky);
	pipeline.add_pass("shadow", &caster);
	pipeline.add_renderable(ground);
	pipeline.add_renderable_for_pass(shadowed, "shadow");

	pipeline.render();
	const std::vector<Drawn> frame = {
		{ "setup sky", { } }, { "setup caster", { } }, { "setup ground", { } }, { "setup shadowed", { } },
		{ "sky", "main" }, { "ground", "main" },
		{ "caster", "shadow" }, { "ground", "shadow" }, { "shadowed", "shadow" },
		{ "finish sky", { } }, { "finish caster", { } }, { "finish ground", { } }, { "finish shadowed", { } } };
	EXPECT_EQ(log, frame);

	log.clear();
	GL::Renderer renderer;
	// Drawing through a caller's renderer with the tag "main" or "shadow" is expected to draw
	// nothing and to call no frame hooks.
	pipeline.render(renderer, "main");
	pipeline.render(renderer, "shadow");
	EXPECT_TRUE(log.empty());

	// Adding again puts the entry in every pass; removing keeps the others' order.
	pipeline.add_renderable(shadowed);
	pipeline.add_renderable_for_pass(sky, "shadow");
	pipeline.remove_renderable(ground);
	// A second removal of the same renderable is expected to change nothing.
	pipeline.remove_renderable(ground);
	// The default tag draws every pass without setup or finish. shadowed now follows sky in
	// "main", and sky joins "shadow" after shadowed.
	pipeline.render(renderer, GL::Tag());
	const std::vector<Drawn> changed = {
		{ "sky", "main" }, { "shadowed", "main" },
		{ "caster", "shadow" }, { "shadowed", "shadow" }, { "sky", "shadow" } };
	EXPECT_EQ(log, changed);
}

TEST_F(PipelineGLTest, TargetsFollowThePostProcessorsHdrAndSamples)
{
	std::vector<PostCall> calls;
	RecordingPostProcessor first(calls), second(calls);
	GL::Pipeline pipeline(64, 32);
	// Without post-processors there are no intermediate targets; the first post-processor makes
	// target 0 and the second makes target 1.
	EXPECT_EQ(pipeline.get_target(0), nullptr);

	pipeline.add_postprocessor(first);
	const GL::RenderTarget* target0 = pipeline.get_target(0);
	ASSERT_NE(target0, nullptr);
	EXPECT_EQ(pipeline.get_target(1), nullptr);
	const GL::Texture2D& colour = target0->get_target_texture(GL::RENDER_COLOR);
	EXPECT_EQ(colour.get_width(), 64u);
	EXPECT_EQ(colour.get_height(), 32u);
	// Targets take the pipeline's 64×32 size, an RGB colour texture and a depth attachment at
	// format index 1.
	EXPECT_EQ(GL::get_unsized_pixelformat(colour.get_format()), GL::RGB);
	EXPECT_EQ(target0->get_format().index(GL::RENDER_DEPTH), 1);

	pipeline.add_postprocessor(second);
	EXPECT_EQ(pipeline.get_target(0), target0);
	ASSERT_NE(pipeline.get_target(1), nullptr);

	if(GL::ARB_texture_float)
	{
		pipeline.set_hdr(true);
		for(unsigned i: { 0u, 1u })
			EXPECT_EQ(pipeline.get_target(i)->get_target_texture(GL::RENDER_COLOR).get_format(), GL::RGB16F);
		const GL::RenderTarget* remade = pipeline.get_target(1);
		// Setting hdr to the value it already has is expected to keep the existing target rather
		// than make a new one.
		pipeline.set_hdr(true);
		EXPECT_EQ(pipeline.get_target(1), remade);
	}

	VYN_REQUIRE_GL_EXTENSION(GL::EXT_framebuffer_multisample);
	GL::Pipeline multisampled(64, 32);
	multisampled.set_multisample(4);
	ASSERT_NE(multisampled.get_multisample_target(), nullptr);
	EXPECT_EQ(multisampled.get_multisample_target()->get_samples(), 4u);
	// A multisampled pipeline is expected to have target 0 even without post-processors. Turning
	// samples off drops the multisample target but keeps target 0.
	ASSERT_NE(multisampled.get_target(0), nullptr);
	multisampled.set_multisample(0);
	EXPECT_EQ(multisampled.get_multisample_target(), nullptr);
	EXPECT_NE(multisampled.get_target(0), nullptr);
}

TEST_F(PipelineGLTest, ARefusedSampleCountChangesNothing)
{
	VYN_REQUIRE_GL_EXTENSION(GL::EXT_framebuffer_multisample);
	GL::Pipeline pipeline = window_pipeline();
	ColourSquare red(1.0f, 0.0f, 0.0f);
	pipeline.add_pass(GL::Tag(), &red);
	MappingPostProcessor inverting(invert);
	pipeline.add_postprocessor(inverting);
	pipeline.set_multisample(4);
	const GL::RenderTarget* multisample_target = pipeline.get_multisample_target();
	const GL::RenderTarget* target0 = pipeline.get_target(0);

	// One more than the renderbuffer maximum must throw out_of_range. The sample count, both
	// targets and the drawn result then stay as they were.
	EXPECT_THROW(pipeline.set_multisample(GL::Renderbuffer::get_max_samples() + 1), std::out_of_range);
	EXPECT_EQ(pipeline.get_samples(), 4u);
	EXPECT_EQ(pipeline.get_multisample_target(), multisample_target);
	EXPECT_EQ(pipeline.get_target(0), target0);
	draw_frame(pipeline);
	EXPECT_EQ(window_pixel(160, 120), (Pixel{ 0, 255, 255 }));
}

TEST_F(PipelineGLTest, OwnedPostProcessorsGoWithThePipeline)
{
	std::vector<PostCall> calls;
	bool borrowed_gone = false;
	bool owned_gone = false;
	RecordingPostProcessor borrowed(calls, &borrowed_gone);
	{
		GL::Pipeline pipeline(8, 8);
		// The flag true leaves the post-processor to the caller, and false hands it to the
		// pipeline, which deletes it when the pipeline goes.
		pipeline.add_postprocessor(&borrowed, true);
		pipeline.add_postprocessor(new RecordingPostProcessor(calls, &owned_gone), false);
	}
	EXPECT_FALSE(borrowed_gone);
	EXPECT_TRUE(owned_gone);
}

// Post-processors chain 0 -> 1 -> 0 -> window, each seeing the scene's depth
// and none of the last pass's depth test, blend, lighting or clipping.
TEST_F(PipelineGLTest, PostProcessorsChainThroughBothTargets)
{
	std::vector<PostCall> calls;
	// Reserved so the recording inside render never reallocates.
	calls.reserve(8);
	RecordingPostProcessor first(calls), second(calls), third(calls);
	ColourSquare centre(1.0f, 0.0f, 0.0f, 0.5f, 0.0f);
	GL::Lighting lighting;
	GL::Clipping clipping;
	GL::Pipeline pipeline = window_pipeline();
	GL::Pipeline::Pass& pass = pipeline.add_pass(GL::Tag(), &centre);
	const GL::DepthTest less;
	pass.set_depth_test(&less);
	pass.set_blend(&GL::Blend::alpha());
	pass.set_lighting(&lighting);
	if(GL::VYN_clipping)
		pass.set_clipping(&clipping);
	pipeline.add_postprocessor(first);
	pipeline.add_postprocessor(second);

	{
		// Scoped so this renderer is gone before draw_frame, which draws through its own View.
		GL::Renderer renderer;
		pipeline.render(renderer, "main");
	}
	// Post-processors run only for a frame drawn through the view, not for a render into a
	// caller's renderer.
	EXPECT_TRUE(calls.empty());

	// Targets are read after both post-processors were added, since adding them is what makes the
	// targets.
	const GL::RenderTarget* targets[] = { pipeline.get_target(0), pipeline.get_target(1) };
	auto colour = [&](unsigned i) { return targets[i]->get_target_texture(GL::RENDER_COLOR).get_id(); };
	auto depth = [&](unsigned i) { return targets[i]->get_target_texture(GL::RENDER_DEPTH).get_id(); };
	const GL::Framebuffer* window = &GL::Framebuffer::system();
	struct Chain { unsigned colour[3]; unsigned depth[3]; const GL::Framebuffer* output[3]; };
	// Unset trailing entries of the two-call chain are zero and null but never read, because the
	// loop stops at count.
	const Chain chains[] = {
		// The last one draws into the window and reads target 0's depth.
		{ { colour(0), colour(1) }, { depth(0), depth(0) }, { &targets[1]->get_framebuffer(), window } },
		// The middle one draws into target 0 and reads target 1's copy of the depth.
		{ { colour(0), colour(1), colour(0) }, { depth(0), depth(1), depth(0) },
			{ &targets[1]->get_framebuffer(), &targets[0]->get_framebuffer(), window } } };
	for(unsigned count: { 2u, 3u })
	{
		SCOPED_TRACE(count);
		if(count == 3)
			pipeline.add_postprocessor(third);
		calls.clear();
		draw_frame(pipeline);
		ASSERT_EQ(calls.size(), count);
		const Chain& chain = chains[count - 2];
		for(unsigned i = 0; i < count; ++i)
		{
			SCOPED_TRACE(i);
			EXPECT_EQ(calls[i].colour, chain.colour[i]);
			EXPECT_EQ(calls[i].depth, chain.depth[i]);
			EXPECT_EQ(calls[i].output, chain.output[i]);
			// While any post-processor runs, none of the pass's lighting, clipping, depth test or
			// blend may still be in effect.
			EXPECT_EQ(calls[i].lighting, nullptr);
			EXPECT_EQ(calls[i].clipping, nullptr);
			EXPECT_EQ(calls[i].depth_test, nullptr);
			EXPECT_EQ(calls[i].blend, nullptr);
		}
	}

	// Both depth textures hold the scene's depth: the square at z 0 over the cleared far plane.
	for(const GL::RenderTarget* target: targets)
	{
		target->get_framebuffer().bind();
		float values[2] = { };
		glReadPixels(160, 120, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &values[0]);
		glReadPixels(2, 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &values[1]);
		// With the default depth range, the square's clip z of 0 maps to (0+1)/2 = 0.5. Pixel (2,
		// 2) lies outside the square and keeps the cleared 1.0.
		EXPECT_FLOAT_EQ(values[0], 0.5f);
		EXPECT_FLOAT_EQ(values[1], 1.0f);
	}
}

TEST_F(PipelineGLTest, RenderAllocatesNothing)
{
	std::vector<PostCall> calls;
	// Two frames log 6 entries each (two setups, two draws, two finishes), so 12 fit in 16 without
	// reallocating.
	calls.reserve(16);
	std::vector<Drawn> log;
	log.reserve(16);
	LoggingRenderable own("own", log), entry("entry", log);
	RecordingPostProcessor first(calls), second(calls);
	GL::Pipeline pipeline(32, 32);
	const GL::DepthTest less;
	pipeline.add_pass("main", &own).set_depth_test(&less);
	pipeline.add_renderable_for_pass(entry, "main");
	pipeline.add_postprocessor(first);
	pipeline.add_postprocessor(second);
	if(GL::EXT_framebuffer_multisample)
		pipeline.set_multisample(2);

	GL::Renderer renderer;
	// The first frame makes targets and caches. Only the second frame is counted, and it must
	// allocate nothing.
	pipeline.render(renderer, GL::Tag());
	Vyn::Test::AllocationCount count;
	pipeline.render(renderer, GL::Tag());
	EXPECT_EQ(count.get(), 0u);
	// Two post-processors over two frames make four calls.
	EXPECT_EQ(calls.size(), 4u);
}

TEST_F(PipelineGLTest, AnInvertingPostProcessorTurnsRedCyan)
{
	ColourSquare red(1.0f, 0.0f, 0.0f);
	MappingPostProcessor inverting(invert);
	GL::Pipeline pipeline = window_pipeline();
	pipeline.add_pass(GL::Tag(), &red);
	pipeline.add_postprocessor(inverting);
	draw_frame(pipeline);
	EXPECT_EQ(window_pixel(160, 120), (Pixel{ 0, 255, 255 }));

	// Three inversions chain to the same.
	MappingPostProcessor second(invert), third(invert);
	pipeline.add_postprocessor(second);
	pipeline.add_postprocessor(third);
	draw_frame(pipeline);
	// Three inversions give 1-(1-(1-c)) = 1-c, so red still reads back as cyan.
	EXPECT_EQ(window_pixel(160, 120), (Pixel{ 0, 255, 255 }));
}

// A last pass without depth writes must not keep the next frame's clears from clearing depth.
TEST_F(PipelineGLTest, TheSceneStaysVisibleFromFrameToFrame)
{
	ColourSquare red(1.0f, 0.0f, 0.0f);
	// Size 0.25 in a 320×240 window covers x 120..200 and y 90..150. The overlay holds the centre
	// pixel, while (40, 40) shows the full red square.
	ColourSquare overlay(0.0f, 0.0f, 1.0f, 0.25f, -0.5f);
	const GL::DepthTest less;
	// LESS without depth writes, so the last pass leaves depth writing off when the frame ends.
	const GL::DepthTest read_only(GL::LESS, false);
	MappingPostProcessor inverting(invert);
	for(bool postprocessed: { false, true })
	{
		SCOPED_TRACE(postprocessed);
		GL::Pipeline pipeline = window_pipeline();
		pipeline.add_pass("scene", &red).set_depth_test(&less);
		pipeline.add_pass("overlay", &overlay).set_depth_test(&read_only);
		if(postprocessed)
			pipeline.add_postprocessor(inverting);
		const Pixel outside = postprocessed ? Pixel{ 0, 255, 255 } : Pixel{ 255, 0, 0 };
		// Inverted, blue (0, 0, 1) becomes yellow (1, 1, 0).
		const Pixel inside = postprocessed ? Pixel{ 255, 255, 0 } : Pixel{ 0, 0, 255 };
		for(unsigned frame = 0; frame < 2; ++frame)
		{
			SCOPED_TRACE(frame);
			draw_frame(pipeline);
			EXPECT_EQ(window_pixel(40, 40), outside);
			EXPECT_EQ(window_pixel(160, 120), inside);
			// Each frame must leave no depth test bound.
			EXPECT_EQ(GL::Bindable<GL::DepthTest>::current(), nullptr);
		}
	}
}

// Multisampling on, with or without post-processors, and off again: the window shows the scene.
TEST_F(PipelineGLTest, MultisamplingKeepsInteriorPixels)
{
	VYN_REQUIRE_GL_EXTENSION(GL::EXT_framebuffer_multisample);
	// Half size covers x 80..240 and y 60..180. (160, 120) and (100, 80) lie well inside the
	// square, and (5, 5) lies outside it.
	ColourSquare square(1.0f, 0.0f, 0.0f, 0.5f);
	GL::Pipeline pipeline = window_pipeline();
	pipeline.add_pass(GL::Tag(), &square);
	pipeline.set_multisample(4);
	draw_frame(pipeline);
	EXPECT_EQ(window_pixel(160, 120), (Pixel{ 255, 0, 0 }));
	EXPECT_EQ(window_pixel(5, 5), (Pixel{ 0, 0, 0 }));

	pipeline.set_multisample(0);
	draw_frame(pipeline);
	EXPECT_EQ(window_pixel(160, 120), (Pixel{ 255, 0, 0 }));

	pipeline.set_multisample(4);
	MappingPostProcessor inverting(invert);
	pipeline.add_postprocessor(inverting);
	draw_frame(pipeline);
	EXPECT_EQ(window_pixel(160, 120), (Pixel{ 0, 255, 255 }));
	EXPECT_EQ(window_pixel(100, 80), (Pixel{ 0, 255, 255 }));
	// The black background outside the square inverts to white.
	EXPECT_EQ(window_pixel(5, 5), (Pixel{ 255, 255, 255 }));
}

// A colour of 2.0 halved: kept by RGB16F targets, clamped to 1.0 by RGB ones.
TEST_F(PipelineGLTest, HdrTargetsKeepColoursAboveOne)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_texture_float);
	ColourSquare bright(2.0f, 2.0f, 2.0f);
	MappingPostProcessor halving(halve);
	GL::Pipeline pipeline = window_pipeline();
	pipeline.add_pass(GL::Tag(), &bright);
	pipeline.add_postprocessor(halving);

	draw_frame(pipeline);
	const Pixel clamped = window_pixel(160, 120);
	// 2.0 clamps to 1.0 in an RGB target, and halving gives 0.5, which is 127.5 in bytes, hence
	// 128 within 1.
	EXPECT_NEAR(clamped[0], 128, 1);

	pipeline.set_hdr(true);
	draw_frame(pipeline);
	// RGB16F keeps 2.0, and halving gives 1.0, which is 255.
	EXPECT_EQ(window_pixel(160, 120), (Pixel{ 255, 255, 255 }));
}

} // namespace
