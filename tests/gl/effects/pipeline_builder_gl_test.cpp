/*
 * Builds Pipelines from loaded PipelineTemplates on a live GL context. BrightPixel serves as scene
 * content by lighting pixel (8,8). load turns template text into a PipelineTemplate, which a
 * PipelineBuilder uses once renderables are bound by name. The tests cover multisample counts
 * clamped to the GL's maximum or refused beyond it, and passes for unbound names being dropped
 * while states are shared with the template. They also check that post-processors run in template
 * order and that a failing post-processor leaves earlier work in place.
 */
#include "gl/effects/pipeline_builder.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/key_error.h"
#include "gl/blend.h"
#include "gl/depth_test.h"
#include "gl/effects/bloom.h"
#include "gl/effects/color_curve.h"
#include "gl/effects/pipeline_template.h"
#include "gl/invalid_operation.h"
#include "gl/pipeline.h"
#include "gl/render_target.h"
#include "gl/renderbuffer.h"
#include "gl/renderer.h"
#include "tests/gl/animation/load_text.h"
#include "tests/gl/effects/post_processing.h"
#include "tests/gl/expect_error.h"

namespace {

namespace GL = Vyn::GL;
using Vyn::Test::expect_error;

using PipelineBuilderGLTest = GL::Testing::PostProcessingGLTest;

std::unique_ptr<GL::PipelineTemplate> load(const std::string& text)
{
	auto tmpl = std::make_unique<GL::PipelineTemplate>();
	GL::PipelineTemplate::Loader loader(*tmpl);
	GL::Testing::load_text(loader, text);
	return tmpl;
}

// Lights one pixel of whatever it is drawn into.
struct BrightPixel: GL::Renderable
{
	void render(GL::Renderer&, const GL::Tag&) const override
	{
		// Scissoring limits the clear to one pixel. The clear colour and scissor state are
		// restored afterwards so that later clears are not confined or tinted.
		glEnable(GL_SCISSOR_TEST);
		glScissor(8, 8, 1, 1);
		glClearColor(1, 1, 1, 1);
		glClear(GL_COLOR_BUFFER_BIT);
		glClearColor(0, 0, 0, 1);
		glDisable(GL_SCISSOR_TEST);
	}
};

TEST_F(PipelineBuilderGLTest, SampleCountsWithinWhatTheGLOffers)
{
	const unsigned most = GL::Renderbuffer::get_max_samples();
	BrightPixel scene;
	struct Case { std::string text; unsigned samples; };
	// With no multisample statement the count is 0. A maximum of twice the GL's count is clamped
	// to that count. "0 1" gives 1 unless the GL offers none.
	for(const Case& c: { Case{ "", 0 }, Case{ "multisample 0 "+std::to_string(most*2)+";", most },
		Case{ "multisample 0 1;", std::min(most, 1u) } })
	{
		SCOPED_TRACE(c.text);
		const auto tmpl = load("pass \"\" \"scene\";"+c.text);
		GL::PipelineBuilder builder(*tmpl);
		builder.set_renderable("scene", &scene);
		std::unique_ptr<GL::Pipeline> pipeline(builder.build(64, 64));
		EXPECT_EQ(pipeline->get_samples(), c.samples);
	}

	// Beyond the GL's count: refused before any pass, with hdr already set.
	const auto demanding = load("hdr true; multisample "+std::to_string(most+1)+"; pass \"\" \"scene\"; bloom { };");
	GL::PipelineBuilder builder(*demanding);
	builder.set_renderable("scene", &scene);
	expect_error<GL::invalid_operation>([&]{ delete builder.build(64, 64); }, "PipelineBuilder::build");
	GL::Pipeline pipeline(64, 64, false);
	expect_error<GL::invalid_operation>([&]{ builder.build(pipeline); }, "PipelineBuilder::build");
	EXPECT_TRUE(pipeline.get_hdr());
	EXPECT_TRUE(pipeline.get_passes().empty());
	// A plain multisample 8 requires 8 samples, so it is refused whenever the GL offers fewer.
	if(most<8)
	{
		const auto eight = load("multisample 8;");
		expect_error<GL::invalid_operation>([&]{ delete GL::PipelineBuilder(*eight).build(64, 64); },
			"PipelineBuilder::build");
	}
}

TEST_F(PipelineBuilderGLTest, PassesOfUnboundNamesAreLeftOut)
{
	// Four passes: two use shared states by quoted name, and two get their own states from
	// unquoted constants.
	const auto tmpl = load(
		"pass \"\" \"background\" { blend \"additive\"; depth_test \"lequal\"; };"
		" pass \"glow\" \"glowing\" { blend SRC_ALPHA ONE; };"
		" pass \"\" \"scene\" { blend \"additive\"; lighting { ambient 0.1 0.1 0.1; }; };"
		" pass \"shine\" \"scene\" { blend SRC_ALPHA ONE; depth_test GREATER; };");
	BrightPixel background;
	BrightPixel scene;
	GL::PipelineBuilder builder(*tmpl);
	builder.set_renderable("background", &background);
	builder.set_renderable("scene", &scene);
	builder.set_renderable("glowing", &scene);
	// Binding nullptr unbinds glowing, so the glow pass is dropped and three of the four passes
	// remain.
	builder.set_renderable("glowing", nullptr);
	// Binding a name that no pass uses is a key error.
	EXPECT_THROW(builder.set_renderable("unused", &scene), Vyn::key_error);

	std::unique_ptr<GL::Pipeline> pipeline(builder.build(32, 32));
	const auto& template_passes = tmpl->get_passes();
	ASSERT_EQ(pipeline->get_passes().size(), 3u);
	auto pass = pipeline->get_passes().begin();
	EXPECT_EQ(pass->get_tag(), GL::Tag());
	EXPECT_EQ(pass->get_renderable(), &background);
	EXPECT_EQ(pass->get_blend(), &GL::Blend::additive());
	EXPECT_EQ(pass->get_depth_test(), &GL::DepthTest::lequal());
	// States the template pass lacks stay null in the built pass.
	EXPECT_EQ(pass->get_lighting(), nullptr);
	EXPECT_EQ(pass->get_clipping(), nullptr);
	++pass;
	EXPECT_EQ(pass->get_renderable(), &scene);
	EXPECT_EQ(pass->get_blend(), &GL::Blend::additive());
	EXPECT_EQ(pass->get_lighting(), template_passes[2].lighting.get());
	EXPECT_NE(pass->get_lighting(), nullptr);
	++pass;
	EXPECT_EQ(pass->get_tag(), GL::Tag("shine"));
	EXPECT_EQ(pass->get_blend(), template_passes[3].blend.get());
	// Passes 1 and 3 both state SRC_ALPHA ONE, yet each has its own blend object, and the pipeline
	// takes pass 3's.
	EXPECT_NE(pass->get_blend(), template_passes[1].blend.get());
	EXPECT_EQ(pass->get_depth_test(), template_passes[3].depth_test.get());

	// A second build shares the template's states and makes nothing new of them.
	std::unique_ptr<GL::Pipeline> again(builder.build(32, 32));
	EXPECT_EQ(std::next(again->get_passes().begin(), 2)->get_blend(), template_passes[3].blend.get());
}

TEST_F(PipelineBuilderGLTest, PostProcessorsRunInTemplateOrder)
{
	const auto tmpl = load("pass \"\" \"scene\"; bloom { strength 0.5; }; colorcurve { };");
	BrightPixel scene;
	GL::PipelineBuilder builder(*tmpl);
	builder.set_renderable("scene", &scene);
	std::unique_ptr<GL::Pipeline> pipeline(builder.build(16, 16));
	// With post-processors present, the pipeline has render targets 0 and 1.
	ASSERT_NE(pipeline->get_target(0), nullptr);
	ASSERT_NE(pipeline->get_target(1), nullptr);

	// The pipeline renders into a float texture so its output can be read back as floats.
	GL::Texture2D output;
	output.storage(GL::RGB16F, 16, 16, 1);
	GL::Framebuffer framebuffer;
	framebuffer.attach(GL::COLOR_ATTACHMENT0, output, 0);
	framebuffer.bind();
	{
		GL::Renderer renderer;
		pipeline->setup_frame(renderer);
		pipeline->render(renderer, GL::Tag());
		pipeline->finish_frame();
	}
	std::vector<float> through_pipeline(16*16*3);
	glReadPixels(0, 0, 16, 16, GL_RGB, GL_FLOAT, through_pipeline.data());
	GL::Framebuffer::unbind();

	// The same chain by hand, in both orders.
	std::vector<std::uint8_t> bytes(16*16*4, 0);
	const unsigned bright = (8*16+8)*4;
	bytes[bright] = bytes[bright+1] = bytes[bright+2] = 255;
	const auto source = GL::Testing::byte_texture(16, 16, bytes);
	const auto chain = [&](GL::PostProcessor& first, GL::PostProcessor& second)
	{
		const std::vector<float> middle = GL::Testing::process(first, *source, *source, 16, 16);
		std::vector<std::uint8_t> middle_bytes;
		for(unsigned i = 0; i<16*16; ++i)
		{
			for(unsigned c = 0; c<3; ++c)
				middle_bytes.push_back(static_cast<std::uint8_t>(middle[i*3+c]*255+0.5f));
			middle_bytes.push_back(255);
		}
		const auto middle_texture = GL::Testing::byte_texture(16, 16, middle_bytes);
		return GL::Testing::process(second, *middle_texture, *middle_texture, 16, 16);
	};
	std::unique_ptr<GL::PostProcessor> bloom(tmpl->get_postprocessors()[0]->create(16, 16));
	std::unique_ptr<GL::PostProcessor> curve(tmpl->get_postprocessors()[1]->create(16, 16));
	const std::vector<float> bloom_first = chain(*bloom, *curve);
	const std::vector<float> curve_first = chain(*curve, *bloom);
	float largest_difference = 0;
	for(unsigned i = 0; i<through_pipeline.size(); ++i)
	{
		EXPECT_NEAR(through_pipeline[i], bloom_first[i], 2.0f/255) << i;
		largest_difference = std::max(largest_difference, std::abs(bloom_first[i]-curve_first[i]));
	}
	// The pipeline must match bloom-first within two bytes, while the two orders differ somewhere
	// by more than eight, so the match identifies the order.
	EXPECT_GT(largest_difference, 8.0f/255);
}

TEST_F(PipelineBuilderGLTest, AFailingPostProcessorDeletesWhatWasMade)
{
	// The curve is made first and succeeds; then bloom's strength of 2 is refused.
	const auto tmpl = load("pass \"\" \"scene\"; colorcurve { }; bloom { strength 2; };");
	BrightPixel scene;
	GL::PipelineBuilder builder(*tmpl);
	builder.set_renderable("scene", &scene);
	expect_error<std::invalid_argument>([&]{ delete builder.build(64, 64); }, "Bloom::set_strength");
	GL::Pipeline pipeline(64, 64, false);
	// The overload that fills an existing pipeline throws the same error.
	expect_error<std::invalid_argument>([&]{ builder.build(pipeline); }, "Bloom::set_strength");
	// What was added before stays with the pipeline.
	EXPECT_EQ(pipeline.get_passes().size(), 1u);
	EXPECT_NE(pipeline.get_target(0), nullptr);
}

} // namespace
