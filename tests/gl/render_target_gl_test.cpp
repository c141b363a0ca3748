// Render targets on the harness's context: buffers and their formats as the GL
// holds them, lookups of the textures, and resolving a multisampled target.
#include "gl/render_target.h"

#include <array>
#include <stdexcept>

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include "core/key_error.h"
#include "gl/extensions.h"
#include "gl/invalid_operation.h"
#include "gl/texture_2d.h"
#include "tests/gl/expect_error.h"
#include "tests/gl/texture_probe.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using Vyn::Test::expect_error;
using Vyn::Test::raw_parameter;
using Vyn::Test::with_raw_binding;
using RenderTargetGLTest = Vyn::Test::GLTest;

// Reads a level-0 texture parameter, such as width or internal format, with the texture bound only
// for the query through the raw binding helper.
int level_parameter(const GL::Texture2D& texture, unsigned name)
{
	int value = 0;
	with_raw_binding(texture, [&](unsigned target) { glGetTexLevelParameteriv(target, 0, name, &value); });
	return value;
}

// The name of the object at the attachment point of the framebuffer, bound for the query.
int attached_name(const GL::Framebuffer& framebuffer, unsigned attachment)
{
	// The current framebuffer is saved and bound again afterwards, so the query leaves the binding
	// as it found it.
	const GL::Framebuffer* previous = GL::Framebuffer::current();
	framebuffer.bind();
	int name = 0;
	GL::glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
	previous->bind();
	return name;
}

TEST_F(RenderTargetGLTest, HoldsATextureOfEachOutputsFormatAtItsAttachment)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_texture_float);
	// A 640×360 target with a half-float colour output and a depth output. Looking its textures up
	// by kind or by index must return the same objects.
	const GL::RenderTarget target(640, 360, ((GL::RENDER_COLOR, GL::RGB16F), GL::RENDER_DEPTH));
	const GL::Texture2D& colour = target.get_target_texture(GL::RENDER_COLOR);
	const GL::Texture2D& depth = target.get_target_texture(GL::RENDER_DEPTH);
	EXPECT_EQ(&colour, &target.get_target_texture(0u));
	EXPECT_EQ(&depth, &target.get_target_texture(1u));

	// The 32-bit depth format is the float one where the GL has it.
	const int depth_format = GL::ARB_depth_buffer_float ? GL_DEPTH_COMPONENT32F : GL_DEPTH_COMPONENT32;
	struct Expected { const GL::Texture2D* texture; int format; unsigned attachment; };
	// Each row gives a texture, the internal format the GL must report for it and the framebuffer
	// attachment it must sit at.
	for(const Expected& e: { Expected{ &colour, GL_RGB16F, GL_COLOR_ATTACHMENT0 }, Expected{ &depth, depth_format, GL_DEPTH_ATTACHMENT } })
	{
		SCOPED_TRACE(e.format);
		// Without direct state access the parameters reach the GL at the first bind.
		e.texture->bind_to(0, false);
		// Unbinding at once leaves unit 0 free, so the probes below bind the texture themselves.
		GL::Texture::unbind_from(0);
		EXPECT_EQ(level_parameter(*e.texture, GL_TEXTURE_WIDTH), 640);
		EXPECT_EQ(level_parameter(*e.texture, GL_TEXTURE_HEIGHT), 360);
		EXPECT_EQ(level_parameter(*e.texture, GL_TEXTURE_INTERNAL_FORMAT), e.format);
		EXPECT_EQ(raw_parameter(*e.texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
		EXPECT_EQ(raw_parameter(*e.texture, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
		EXPECT_EQ(raw_parameter(*e.texture, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
		EXPECT_EQ(raw_parameter(*e.texture, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
		// The attachment must name the very texture the target returns.
		EXPECT_EQ(attached_name(target.get_framebuffer(), e.attachment), static_cast<int>(e.texture->get_id()));
	}
	// The depth texture holds 32 bits per texel, whichever of the two formats was chosen.
	EXPECT_EQ(level_parameter(depth, GL_TEXTURE_DEPTH_SIZE), 32);
}

TEST_F(RenderTargetGLTest, AZeroSizeCountsAsOneTexel)
{
	struct Case { unsigned width, height; };
	// A zero side becomes 1 while a non-zero side stays 5: {0,0} gives 1×1, {0,5} gives 1×5 and
	// {5,0} gives 5×1.
	for(const Case& c: { Case{ 0, 0 }, Case{ 0, 5 }, Case{ 5, 0 } })
	{
		const GL::RenderTarget target(c.width, c.height, GL::RENDER_COLOR);
		const GL::Texture2D& colour = target.get_target_texture(GL::RENDER_COLOR);
		EXPECT_EQ(level_parameter(colour, GL_TEXTURE_WIDTH), c.width ? 5 : 1);
		EXPECT_EQ(level_parameter(colour, GL_TEXTURE_HEIGHT), c.height ? 5 : 1);
	}
}

TEST_F(RenderTargetGLTest, TexturesAreFoundOnlyWhereTheyExist)
{
	GL::RenderTarget colour_only(4, 4, GL::RENDER_COLOR);
	// Looking up a kind the target lacks raises key_error, and an index past the end raises
	// out_of_range.
	EXPECT_THROW(colour_only.get_target_texture(GL::RENDER_DEPTH), Vyn::key_error);
	expect_error<std::out_of_range>([&]{ colour_only.get_target_texture(1u); }, "RenderTarget::get_target_texture");

	VYN_REQUIRE_GL_EXTENSION(GL::EXT_framebuffer_multisample);
	// With four samples the target hands out no textures, so every lookup, by index or by kind,
	// raises invalid_operation. Setting the filter is still accepted.
	GL::RenderTarget multisampled(4, 4, 4, (GL::RENDER_COLOR, GL::RENDER_DEPTH));
	for(unsigned index: { 0u, 1u })
		expect_error<GL::invalid_operation>([&]{ multisampled.get_target_texture(index); }, "RenderTarget::get_target_texture");
	expect_error<GL::invalid_operation>([&]{ multisampled.get_target_texture(GL::RENDER_DEPTH); }, "RenderTarget::get_target_texture");
	multisampled.set_texture_filter(GL::LINEAR);

	// On a plain target the new filter reaches the texture's magnification filter.
	colour_only.set_texture_filter(GL::LINEAR);
	EXPECT_EQ(raw_parameter(colour_only.get_target_texture(0u), GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}

// Clears a multisampled target to a colour and a depth and reads both back from the resolved target.
TEST_F(RenderTargetGLTest, BlitFromResolvesColourAndDepth)
{
	VYN_REQUIRE_GL_EXTENSION(GL::EXT_framebuffer_multisample);
	const GL::RenderTargetFormat format = (GL::RENDER_COLOR, GL::RENDER_DEPTH);
	GL::RenderTarget multisampled(8, 8, 4, format);
	GL::RenderTarget resolved(8, 8, format);

	// The multisampled target is cleared to magenta at depth 0.25. The clear values are then set
	// back, so later tests don't inherit them.
	glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
	glClearDepth(0.25);
	multisampled.get_framebuffer().clear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
	glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
	glClearDepth(1.0);
	// The blit resolves both the colour and the depth buffer into the single-sampled target.
	resolved.blit_from(multisampled);

	std::array<unsigned char, 4> colour{};
	float depth = 0.0f;
	const GL::Framebuffer* previous = GL::Framebuffer::current();
	// The pixel at (3, 5) is read from the resolved framebuffer. That framebuffer is bound only
	// for the reads and then replaced by the previous binding.
	resolved.get_framebuffer().bind();
	glReadPixels(3, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, colour.data());
	glReadPixels(3, 5, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
	previous->bind();
	EXPECT_EQ(colour, (std::array<unsigned char, 4>{ 255, 0, 255, 255 }));
	EXPECT_FLOAT_EQ(depth, 0.25f);
}

} // namespace
