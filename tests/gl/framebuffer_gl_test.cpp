// Framebuffers and render buffers on the harness's context: attachments,
// completeness, clears and blits, read back from the GL.
#include "gl/framebuffer.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gl/extensions.h"
#include "gl/framebuffer_incomplete.h"
#include "gl/invalid_operation.h"
#include "gl/renderbuffer.h"
#include "gl/texture_2d.h"
#include "gl/texture_2d_array.h"
#include "gl/texture_3d.h"
#include "gl/texture_cube.h"
#include "tests/gl/gl_call_log.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using Vyn::Test::GLCallLog;
using Pixel = std::array<unsigned char, 4>;

const Pixel red = { 255, 0, 0, 255 };
const Pixel green = { 0, 255, 0, 255 };
const Pixel blue = { 0, 0, 255, 255 };

// Passes only if the operation throws E with exactly this message; an exception of another type
// escapes and fails the test.
template<typename E, typename F>
void expect_error(F operation, const std::string& message)
{
	try
	{
		operation();
		ADD_FAILURE() << "no exception, expected " << message;
	}
	catch(const E& error)
	{
		EXPECT_EQ(error.what(), message);
	}
}

int gl_int(GLenum parameter)
{
	int value = 0;
	// For a parameter the GL does not know, glGetIntegerv writes nothing and the value stays 0.
	glGetIntegerv(parameter, &value);
	return value;
}

std::array<int, 4> gl_viewport()
{
	std::array<int, 4> values{};
	glGetIntegerv(GL_VIEWPORT, values.data());
	return values;
}

// A pixel of the framebuffer bound for reading, from its read buffer.
Pixel pixel_at(int x, int y)
{
	Pixel pixel{};
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
	return pixel;
}

// The pixel as the framebuffer holds it, read while it is bound.
Pixel pixel_of(const GL::Framebuffer& framebuffer, int x, int y)
{
	// Relies on current() always giving a framebuffer (the system one when nothing else is bound,
	// as checked below), since previous is dereferenced to restore the binding.
	const GL::Framebuffer* previous = GL::Framebuffer::current();
	framebuffer.bind();
	const Pixel pixel = pixel_at(x, y);
	previous->bind();
	return pixel;
}

void clear_to(GL::Framebuffer& framebuffer, const Pixel& colour)
{
	// Scales byte components to the 0..1 range glClearColor takes; the clear colour stays set
	// afterwards.
	glClearColor(colour[0]/255.f, colour[1]/255.f, colour[2]/255.f, colour[3]/255.f);
	framebuffer.clear(GL_COLOR_BUFFER_BIT);
}

// Clears the rectangle only.
void clear_part(GL::Framebuffer& framebuffer, int x, int y, int width, int height, const Pixel& colour)
{
	// The scissor test limits the clear to the rectangle and is turned off again so later clears
	// cover the whole image.
	glEnable(GL_SCISSOR_TEST);
	glScissor(x, y, width, height);
	clear_to(framebuffer, colour);
	glDisable(GL_SCISSOR_TEST);
}

int attachment_parameter(const GL::Framebuffer& framebuffer, GLenum attachment, GLenum parameter)
{
	// Bound only while querying, then the previous binding is restored, as in pixel_of.
	const GL::Framebuffer* previous = GL::Framebuffer::current();
	framebuffer.bind();
	int value = 0;
	GL::glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, parameter, &value);
	previous->bind();
	return value;
}

class FramebufferGLTest: public Vyn::Test::GLTest
{
protected:
	void SetUp() override
	{
		GLTest::SetUp();
		// The extension is only required when a GL session exists.
		if(session)
			VYN_REQUIRE_GL_EXTENSION(GL::EXT_framebuffer_object);
	}

	void TearDown() override
	{
		// Unbinding here leaves the system framebuffer current for the next test.
		GL::Framebuffer::unbind();
		GLTest::TearDown();
	}

	// A colour render buffer of that size.
	static void colour_storage(GL::Renderbuffer& renderbuffer, unsigned width, unsigned height)
	{
		renderbuffer.storage(GL::RGBA8, width, height);
	}
};

TEST_F(FramebufferGLTest, RenderbufferStorageReadsBack)
{
	struct Case
	{
		GL::PixelFormat format;
		GLenum stored;
	};
	// An unsized RGBA is expected to be stored as GL_RGBA8 when GL_OES_required_internalformat is
	// offered, and as GL_RGBA otherwise.
	const GLenum sized_rgba = GL::OES_required_internalformat ? GL_RGBA8 : GL_RGBA;
	const Case cases[] = {
		{ GL::RGBA, sized_rgba },
		{ GL::RGBA8, GL_RGBA8 },
		{ GL::DEPTH_COMPONENT24, GL_DEPTH_COMPONENT24 } };
	for(const Case& c: cases)
	{
		GL::Renderbuffer renderbuffer;
		// Zero samples, so this gives the same storage as plain storage() and works without the
		// multisample extension.
		renderbuffer.storage_multisample(0, c.format, 6, 5);
		EXPECT_EQ(renderbuffer.get_width(), 6u);
		EXPECT_EQ(renderbuffer.get_height(), 5u);
		renderbuffer.bind();
		int format = 0, width = 0, height = 0;
		GL::glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
		GL::glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
		GL::glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
		GL::Renderbuffer::unbind();
		EXPECT_EQ(static_cast<GLenum>(format), c.stored) << std::hex << c.format;
		EXPECT_EQ(width, 6);
		EXPECT_EQ(height, 5);
	}
	// Renderbuffer::unbind leaves binding 0 after every case.
	EXPECT_EQ(gl_int(GL_RENDERBUFFER_BINDING), 0);
}

TEST_F(FramebufferGLTest, MultisampleStorageIsBoundedByTheMaximum)
{
	VYN_REQUIRE_GL_EXTENSION(GL::EXT_framebuffer_multisample);
	const unsigned max_samples = GL::Renderbuffer::get_max_samples();
	ASSERT_GT(max_samples, 0u);
	GL::Renderbuffer renderbuffer;
	renderbuffer.storage_multisample(max_samples, GL::RGBA8, 4, 4);
	renderbuffer.bind();
	int samples = 0;
	GL::glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples);
	GL::Renderbuffer::unbind();
	// The GL may choose a different sample count than requested, so only a multisampled result of
	// at least one sample is checked.
	EXPECT_GE(samples, 1);
	// One past the maximum is refused with std::out_of_range before reaching the GL.
	expect_error<std::out_of_range>([&]{ renderbuffer.storage_multisample(max_samples + 1, GL::RGBA8, 4, 4); },
		"Renderbuffer::storage_multisample");
}

TEST_F(FramebufferGLTest, RenderbufferAttachmentsClearAndSetTheViewport)
{
	GL::Renderbuffer colour;
	GL::Renderbuffer depth;
	colour_storage(colour, 8, 4);
	depth.storage(GL::DEPTH_COMPONENT24, 8, 4);
	GL::Framebuffer framebuffer;
	framebuffer.attach(GL::COLOR_ATTACHMENT0, colour);
	framebuffer.attach(GL::DEPTH_ATTACHMENT, depth);
	framebuffer.require_complete();
	EXPECT_EQ(framebuffer.get_width(), 8u);
	EXPECT_EQ(framebuffer.get_height(), 4u);

	// Cleared while another framebuffer is current: that one stays bound.
	const auto system_viewport = gl_viewport();
	// Clearing a framebuffer that is not current binds it only for the clear: the binding and
	// viewport are restored afterwards.
	clear_to(framebuffer, green);
	EXPECT_EQ(GL::Framebuffer::current(), &GL::Framebuffer::system());
	EXPECT_EQ(gl_int(GL_FRAMEBUFFER_BINDING), 0);
	EXPECT_EQ(gl_viewport(), system_viewport);

	framebuffer.bind();
	EXPECT_EQ(gl_int(GL_FRAMEBUFFER_BINDING), static_cast<int>(framebuffer.get_id()));
	// Binding sets the viewport to the framebuffer's full size, 8 by 4 here.
	EXPECT_EQ(gl_viewport(), (std::array<int, 4>{ 0, 0, 8, 4 }));
	EXPECT_EQ(pixel_at(7, 3), green);
	clear_to(framebuffer, blue);
	EXPECT_EQ(pixel_at(0, 0), blue);

	GL::Framebuffer::unbind();
	EXPECT_EQ(gl_int(GL_FRAMEBUFFER_BINDING), 0);
	EXPECT_EQ(gl_viewport(), system_viewport);
}

TEST_F(FramebufferGLTest, MisuseIsRefused)
{
	GL::Framebuffer empty;
	// A framebuffer without attachments is reported as incomplete with this message.
	expect_error<GL::framebuffer_incomplete>([&]{ empty.require_complete(); }, "missing attachment");

	GL::Renderbuffer colour;
	colour_storage(colour, 2, 2);
	GL::Framebuffer& system = GL::Framebuffer::system();
	// The system framebuffer takes neither attachments nor detachments.
	expect_error<GL::invalid_operation>([&]{ system.attach(GL::COLOR_ATTACHMENT0, colour); }, "Framebuffer::attach");
	expect_error<GL::invalid_operation>([&]{ system.detach(GL::COLOR_ATTACHMENT0); }, "Framebuffer::detach");

	// Every point has a bit in a 32-bit mask: a 33rd point is refused.
	GL::Framebuffer framebuffer;
	// Colour points 0 to 31 each fit in the mask and are accepted.
	for(unsigned i = 0; i < 32; ++i)
		framebuffer.detach(static_cast<GL::FramebufferAttachment>(GL::COLOR_ATTACHMENT0 + i));
	// Colour points past the GL's maximum raise GL errors of their own.
	while(glGetError() != GL_NO_ERROR)
		continue;
	// Point 32 falls outside the 32-bit mask and is refused before any GL call.
	const auto extra = static_cast<GL::FramebufferAttachment>(GL::COLOR_ATTACHMENT0 + 32);
	expect_error<GL::invalid_operation>([&]{ framebuffer.attach(extra, colour); }, "Framebuffer::attach");
	expect_error<GL::invalid_operation>([&]{ framebuffer.detach(extra); }, "Framebuffer::detach");
}

TEST_F(FramebufferGLTest, DetachingLeavesNoImageAndKeepsTheDrawBuffer)
{
	GL::Renderbuffer first;
	GL::Renderbuffer second;
	colour_storage(first, 4, 4);
	colour_storage(second, 4, 4);
	GL::Framebuffer framebuffer;
	framebuffer.attach(GL::COLOR_ATTACHMENT0, first);
	// Without ARB_draw_buffers only one colour point can be used, so the second buffer is attached
	// as depth instead.
	if(GL::ARB_draw_buffers)
		framebuffer.attach(GL::COLOR_ATTACHMENT1, second);
	else
		framebuffer.attach(GL::DEPTH_ATTACHMENT, second);
	const GLenum detached = GL::ARB_draw_buffers ? GL_COLOR_ATTACHMENT1 : GL_DEPTH_ATTACHMENT;
	// The detached point must hold a render buffer beforehand, or the check after detaching would
	// prove nothing.
	ASSERT_EQ(attachment_parameter(framebuffer, detached, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE), GL_RENDERBUFFER);

	framebuffer.detach(static_cast<GL::FramebufferAttachment>(detached));
	EXPECT_EQ(attachment_parameter(framebuffer, detached, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE), GL_NONE);
	EXPECT_EQ(attachment_parameter(framebuffer, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
		static_cast<int>(first.get_id()));
	framebuffer.require_complete();

	framebuffer.bind();
	if(GL::ARB_draw_buffers)
	{
		EXPECT_EQ(gl_int(GL_DRAW_BUFFER0), GL_COLOR_ATTACHMENT0);
		// The draw buffer for COLOR_ATTACHMENT1 stays listed after its image is detached.
		EXPECT_EQ(gl_int(GL_DRAW_BUFFER1), GL_COLOR_ATTACHMENT1);
	}
	EXPECT_EQ(gl_int(GL_READ_BUFFER), GL_COLOR_ATTACHMENT0);
}

TEST_F(FramebufferGLTest, DepthOnlyReadsAndDrawsNoColour)
{
	GL::Renderbuffer depth;
	depth.storage(GL::DEPTH_COMPONENT24, 4, 4);
	GL::Framebuffer framebuffer;
	framebuffer.attach(GL::DEPTH_ATTACHMENT, depth);
	framebuffer.require_complete();
	framebuffer.bind();
	// With no colour attachment, both read and draw buffers are GL_NONE.
	EXPECT_EQ(gl_int(GL_READ_BUFFER), GL_NONE);
	EXPECT_EQ(gl_int(GL_DRAW_BUFFER), GL_NONE);
}

TEST_F(FramebufferGLTest, WithoutDirectStateAccessAttachingWaitsForTheBind)
{
	if(GL::ARB_direct_state_access)
		GTEST_SKIP() << "attachments apply at once with direct state access";
	GL::Renderbuffer colour;
	colour_storage(colour, 16, 8);
	GL::Framebuffer framebuffer;
	const bool draw_buffers = static_cast<bool>(GL::ARB_draw_buffers);
	GLCallLog log;
	VYN_WATCH_GL(log, glFramebufferRenderbuffer);
	VYN_WATCH_GL(log, glBindFramebuffer);
	VYN_WATCH_GL(log, glDrawBuffers);
	framebuffer.attach(GL::COLOR_ATTACHMENT0, colour);
	// Without direct state access attach() makes no GL call, yet the size it reports is already
	// updated.
	EXPECT_TRUE(log.calls.empty());
	EXPECT_EQ(framebuffer.get_width(), 16u);

	framebuffer.bind();
	const std::vector<std::string> with_draw_buffers = { "glBindFramebuffer", "glFramebufferRenderbuffer", "glDrawBuffers" };
	const std::vector<std::string> without = { "glBindFramebuffer", "glFramebufferRenderbuffer" };
	// The pending attachment is applied right after the bind, followed by the draw-buffer list
	// when ARB_draw_buffers is offered.
	EXPECT_EQ(log.calls, draw_buffers ? with_draw_buffers : without);
	EXPECT_EQ(gl_viewport(), (std::array<int, 4>{ 0, 0, 16, 8 }));
	EXPECT_EQ(gl_int(GL_READ_BUFFER), GL_COLOR_ATTACHMENT0);
	EXPECT_EQ(gl_int(GL_DRAW_BUFFER), GL_COLOR_ATTACHMENT0);

	// Bound again: nothing.
	log.calls.clear();
	framebuffer.bind();
	// With nothing pending, a second bind makes no call, not even glBindFramebuffer.
	EXPECT_TRUE(log.calls.empty());
}

TEST_F(FramebufferGLTest, OnlyAWholeViewportFollowsTheSize)
{
	GL::Renderbuffer small;
	GL::Renderbuffer large;
	colour_storage(small, 4, 4);
	colour_storage(large, 8, 8);

	GL::Framebuffer whole;
	whole.attach(GL::COLOR_ATTACHMENT0, small);
	// Replacing the 4x4 attachment with the 8x8 one grows a whole-image viewport to match.
	whole.attach(GL::COLOR_ATTACHMENT0, large);
	EXPECT_EQ(whole.get_viewport(), (GL::Framebuffer::Viewport{ 0, 0, 8, 8 }));

	GL::Framebuffer part;
	part.attach(GL::COLOR_ATTACHMENT0, small);
	part.bind();
	part.viewport(1, 1, 2, 2);
	EXPECT_EQ(gl_viewport(), (std::array<int, 4>{ 1, 1, 2, 2 }));
	// A viewport set with viewport() is not a whole one, so it is kept when the size changes;
	// reset_viewport returns to the full 8x8.
	part.attach(GL::COLOR_ATTACHMENT0, large);
	EXPECT_EQ(part.get_width(), 8u);
	EXPECT_EQ(part.get_viewport(), (GL::Framebuffer::Viewport{ 1, 1, 2, 2 }));
	part.reset_viewport();
	EXPECT_EQ(gl_viewport(), (std::array<int, 4>{ 0, 0, 8, 8 }));
}

// The source: a 4x4 image, left half red, right half green, top right quarter blue.
class BlitGLTest: public FramebufferGLTest
{
protected:
	void SetUp() override
	{
		FramebufferGLTest::SetUp();
		// Returns early if the base skipped or failed, so nothing is attached on a context without
		// framebuffer objects.
		if(IsSkipped() || HasFatalFailure())
			return;
		VYN_REQUIRE_GL_EXTENSION(GL::EXT_framebuffer_blit);
		colour_storage(source_image, 4, 4);
		colour_storage(target_image, 8, 8);
		source.attach(GL::COLOR_ATTACHMENT0, source_image);
		target.attach(GL::COLOR_ATTACHMENT0, target_image);
		// Columns 0 and 1 are red, columns 2 and 3 green in rows 0 and 1, blue in rows 2 and 3.
		clear_to(source, red);
		clear_part(source, 2, 0, 2, 4, green);
		clear_part(source, 2, 2, 2, 2, blue);
	}

	// The bindings the GL had before are there again.
	void expect_bindings_kept()
	{
		EXPECT_EQ(GL::Framebuffer::current(), &GL::Framebuffer::system());
		EXPECT_EQ(gl_int(GL_DRAW_FRAMEBUFFER_BINDING), 0);
		EXPECT_EQ(gl_int(GL_READ_FRAMEBUFFER_BINDING), 0);
	}

	GL::Renderbuffer source_image;
	GL::Renderbuffer target_image;
	GL::Framebuffer source;
	GL::Framebuffer target;
};

TEST_F(BlitGLTest, UnscaledCopiesTheRectangle)
{
	// The target has never been bound: its pending attachment is applied by the blit.
	target.blit_from(source, 2, 2, 2, 2, 5, 1, GL_COLOR_BUFFER_BIT);
	Vyn::Test::expect_no_gl_error("blit");
	expect_bindings_kept();
	EXPECT_EQ(pixel_of(target, 5, 1), blue);
	EXPECT_EQ(pixel_of(target, 6, 2), blue);
	EXPECT_NE(pixel_of(target, 4, 1), blue);
	EXPECT_NE(pixel_of(target, 7, 1), blue);
}

TEST_F(BlitGLTest, ScaledCopiesStretchTheSource)
{
	struct Case
	{
		const char* form;
		void (*blit)(GL::Framebuffer& target, const GL::Framebuffer& source);
	};
	const Case cases[] = {
		{ "rectangles", [](GL::Framebuffer& target, const GL::Framebuffer& source){
			// Source 0..4 to target 0..8 doubles each pixel: the red columns 0 to 1 fill x 0 to 3,
			// the blue block fills x 4 to 7 and y 4 to 7.
			target.blit_from(source, 0, 0, 4, 4, 0, 0, 8, 8, GL_COLOR_BUFFER_BIT, false); } },
		{ "whole", [](GL::Framebuffer& target, const GL::Framebuffer& source){
			// The whole-image form takes both framebuffers' full sizes, so it must match the
			// explicit rectangles above.
			target.blit_from(source, GL_COLOR_BUFFER_BIT, false); } } };
	for(const Case& c: cases)
	{
		// Each case starts from a black target, so the second form cannot pass on the first form's
		// pixels.
		clear_to(target, { 0, 0, 0, 255 });
		c.blit(target, source);
		Vyn::Test::expect_no_gl_error(c.form);
		expect_bindings_kept();
		EXPECT_EQ(pixel_of(target, 0, 0), red) << c.form;
		EXPECT_EQ(pixel_of(target, 3, 7), red) << c.form;
		EXPECT_EQ(pixel_of(target, 4, 0), green) << c.form;
		EXPECT_EQ(pixel_of(target, 7, 3), green) << c.form;
		EXPECT_EQ(pixel_of(target, 4, 4), blue) << c.form;
		EXPECT_EQ(pixel_of(target, 7, 7), blue) << c.form;
	}
}

TEST_F(BlitGLTest, BlitWhileTheTargetIsBoundKeepsIt)
{
	target.bind();
	// A blit while the target is current leaves it bound for both drawing and reading.
	target.blit_from(source, 0, 0, 4, 4, 0, 0, GL_COLOR_BUFFER_BIT);
	EXPECT_EQ(GL::Framebuffer::current(), &target);
	EXPECT_EQ(gl_int(GL_DRAW_FRAMEBUFFER_BINDING), static_cast<int>(target.get_id()));
	EXPECT_EQ(gl_int(GL_READ_FRAMEBUFFER_BINDING), static_cast<int>(target.get_id()));
	// The unscaled copy lies at the origin, so (3, 3) is in the blue quarter and (0, 3) in the red
	// half.
	EXPECT_EQ(pixel_at(3, 3), blue);
	EXPECT_EQ(pixel_at(0, 3), red);
}

TEST_F(FramebufferGLTest, TextureLevelsGiveTheSize)
{
	GL::Texture2D texture;
	texture.storage(GL::RGBA8, 512, 256, 0);
	GL::Framebuffer framebuffer;
	// Level 1 of a 512x256 texture is 256x128, and that becomes the framebuffer's size.
	framebuffer.attach(GL::COLOR_ATTACHMENT0, texture, 1);
	EXPECT_EQ(framebuffer.get_width(), 256u);
	EXPECT_EQ(framebuffer.get_height(), 128u);
	EXPECT_EQ(attachment_parameter(framebuffer, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL), 1);

	GL::Texture2D narrow;
	narrow.storage(GL::RGBA8, 512, 2, 0);
	// Level 3 of 512x2 is 512>>3 = 64 wide, and the height 2>>3 = 0 is clamped to 1.
	framebuffer.attach(GL::COLOR_ATTACHMENT0, narrow, 3);
	EXPECT_EQ(framebuffer.get_width(), 64u);
	EXPECT_EQ(framebuffer.get_height(), 1u);
}

// Each kind of texture: attached, cleared through the framebuffer, read back.
TEST_F(FramebufferGLTest, TexturesOfEveryKindReceiveClears)
{
	GL::Framebuffer flat;
	GL::Texture2D texture;
	texture.storage(GL::RGBA8, 4, 4, 1);
	flat.attach(GL::COLOR_ATTACHMENT0, texture, 0);
	flat.require_complete();
	clear_to(flat, green);
	EXPECT_EQ(pixel_of(flat, 3, 3), green);

	GL::Framebuffer cube_face;
	GL::TextureCube cube;
	cube.storage(GL::RGBA8, 4, 1);
	// Only the negative-Y face is attached, as the face parameter read back below confirms.
	cube_face.attach(GL::COLOR_ATTACHMENT0, cube, GL::NEGATIVE_Y, 0);
	cube_face.require_complete();
	clear_to(cube_face, blue);
	EXPECT_EQ(pixel_of(cube_face, 1, 2), blue);
	EXPECT_EQ(attachment_parameter(cube_face, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE),
		GL_TEXTURE_CUBE_MAP_NEGATIVE_Y);

	// 3D textures and texture arrays are optional; their parts run only when the row is offered.
	if(GL::EXT_texture3D)
	{
		GL::Framebuffer slice;
		GL::Texture3D volume;
		volume.storage(GL::RGBA8, 4, 4, 3, 1);
		// Layer 2 of the three slices is attached; the layer parameter must report 2.
		slice.attach(GL::COLOR_ATTACHMENT0, volume, 2, 0);
		slice.require_complete();
		clear_to(slice, red);
		EXPECT_EQ(pixel_of(slice, 0, 0), red);
		EXPECT_EQ(attachment_parameter(slice, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LAYER), 2);
	}
	if(GL::EXT_texture_array)
	{
		GL::Framebuffer layer;
		GL::Texture2DArray array;
		array.storage(GL::RGBA8, 4, 4, 3, 1);
		layer.attach(GL::COLOR_ATTACHMENT0, array, 1, 0);
		layer.require_complete();
		clear_to(layer, green);
		EXPECT_EQ(pixel_of(layer, 2, 1), green);
		EXPECT_EQ(attachment_parameter(layer, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LAYER), 1);
	}
}

} // namespace
