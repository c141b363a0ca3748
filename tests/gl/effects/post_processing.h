// Running a post-processor on small images and reading its output as floats.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "gl/camera.h"
#include "gl/extensions.h"
#include "gl/framebuffer.h"
#include "gl/post_processor.h"
#include "gl/renderer.h"
#include "gl/texture_2d.h"
#include "tests/support/gl_test.h"

namespace Vyn::GL::Testing {

// Post-processors draw into framebuffer objects; the tests read half floats back.
class PostProcessingGLTest: public Test::GLTest
{
protected:
	void SetUp() override
	{
		GLTest::SetUp();
		if(!IsSkipped())
			VYN_REQUIRE_GL_EXTENSION(EXT_framebuffer_object);
		if(!IsSkipped())
			VYN_REQUIRE_GL_EXTENSION(ARB_texture_float);
	}
};

// An RGBA8 image of width x height from bytes, sampled without filtering.
inline std::unique_ptr<Texture2D> byte_texture(unsigned width, unsigned height, const std::vector<std::uint8_t>& rgba)
{
	auto texture = std::make_unique<Texture2D>();
	texture->storage(RGBA8, width, height, 1);
	texture->set_filter(NEAREST);
	texture->set_wrap(CLAMP_TO_EDGE);
	texture->image(0, RGBA, UNSIGNED_BYTE, rgba.data());
	return texture;
}

/* Draws the post-processor into an RGB16F image of width x height, so that
NaN and values beyond 1 show, and returns its RGB floats, rows bottom-up. */
inline std::vector<float> process(PostProcessor& processor, const Texture2D& color, const Texture2D& depth,
	unsigned width, unsigned height, const Camera* camera = nullptr)
{
	Texture2D output;
	output.storage(RGB16F, width, height, 1);
	Framebuffer framebuffer;
	framebuffer.attach(COLOR_ATTACHMENT0, output, 0);
	framebuffer.bind();
	{
		Renderer renderer(camera);
		processor.render(renderer, color, depth);
	}
	std::vector<float> rgb(width*height*3);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(0, 0, width, height, GL_RGB, GL_FLOAT, rgb.data());
	Framebuffer::unbind();
	return rgb;
}

} // namespace Vyn::GL::Testing
