// Pixels, depths and a square to draw, for the tests of views.
#pragma once

#include <array>
#include <memory>

#include <GL/gl.h>

#include "gl/camera.h"
#include "gl/depth_test.h"
#include "gl/framebuffer.h"
#include "gl/glsl/module_program.h"
#include "gl/mesh.h"
#include "gl/program.h"
#include "gl/renderable.h"
#include "gl/renderer.h"
#include "render_fixture.h"

namespace Vyn::GL::Testing {

using Rgba8 = std::array<unsigned char, 4>;

inline const Rgba8 white = { 255, 255, 255, 255 };
inline const Rgba8 blue = { 0, 0, 255, 255 };

// Of the bound framebuffer's read buffer.
inline Rgba8 pixel_at(int x, int y)
{
	Rgba8 rgba{};
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
	return rgba;
}

inline float depth_at(int x, int y)
{
	float depth = -1.0f;
	glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
	return depth;
}

// Fills the bound framebuffer with red and the depth 0.25, then sets the
// clear values a view will use: blue and 1.
inline void fill_then_set_clear_values()
{
	glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
	glClearDepth(0.25);
	glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
	glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
	glClearDepth(1.0);
}

// The pixel of the system framebuffer's viewport where the camera shows a world point.
inline std::array<int, 2> window_pixel(const Camera& camera, const Matrix::Vector3& point)
{
	const Framebuffer::Viewport& viewport = Framebuffer::system().get_viewport();
	const Matrix::Vector3 ndc = camera.project(point);
	return { viewport.left+static_cast<int>((ndc[0]+1)/2*viewport.width),
		viewport.bottom+static_cast<int>((ndc[1]+1)/2*viewport.height) };
}

// The square of side 2 facing +z, white, placed by a matrix; drawn for the
// default pass only, with the built-in unlit program and a depth test it
// leaves bound, as a pass does.
class SquareContent: public Renderable
{
public:
	explicit SquareContent(const Matrix& placement):
		mesh(square_mesh()),
		program("unlit.glsl"),
		placement(placement)
	{ }

	void render(Renderer& renderer, const Tag& tag) const override
	{
		if(tag!=Tag())
			return;
		depth_test.bind();
		renderer.push_state();
		renderer.set_shader_program(&program);
		renderer.transform(placement);
		mesh->draw(renderer);
		renderer.pop_state();
	}

private:
	std::unique_ptr<Mesh> mesh;
	ModuleProgram program;
	Matrix placement;
	DepthTest depth_test;
};

} // namespace Vyn::GL::Testing
