// Views over the window's framebuffer and over framebuffer objects: what a
// frame clears and draws, read back before any swap, and how the content is
// called.
#include "gl/view.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "gl/depth_test.h"
#include "gl/extensions.h"
#include "gl/framebuffer.h"
#include "gl/glsl/module_program.h"
#include "gl/renderbuffer.h"
#include "gl/renderer.h"
#include "tests/gl/view_fixture.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using GL::Camera;
using GL::Framebuffer;
using GL::Matrix;
using GL::Renderer;
using GL::View;
using GL::Testing::blue;
using GL::Testing::depth_at;
using GL::Testing::fill_then_set_clear_values;
using GL::Testing::pixel_at;
using GL::Testing::SquareContent;
using GL::Testing::white;
using GL::Testing::window_pixel;
using Vector3 = Matrix::Vector3;

// What the view asks of its content, and what the content sees meanwhile.
class RecordingContent: public GL::Renderable
{
public:
	bool exclude_itself = false;
	bool throw_in_render = false;
	mutable std::vector<std::string> calls;
	mutable std::vector<const Camera*> cameras_seen;
	mutable const Framebuffer* framebuffer_seen = nullptr;

	void setup_frame(Renderer& renderer) override
	{
		calls.push_back("setup_frame");
		cameras_seen.push_back(renderer.get_camera());
		if(exclude_itself)
			renderer.exclude(*this);
	}

	void render(Renderer& renderer, const GL::Tag& tag) const override
	{
		calls.push_back("render "+std::to_string(tag.id));
		cameras_seen.push_back(renderer.get_camera());
		framebuffer_seen = Framebuffer::current();
		if(throw_in_render)
		{
			renderer.push_state();
			throw std::runtime_error("content failed");
		}
	}

	void finish_frame() override
	{
		calls.push_back("finish_frame");
	}
};

class ViewGLTest: public Vyn::Test::GLTest
{
protected:
	void TearDown() override
	{
		glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
		GL::DepthTest::unbind();
		Framebuffer::unbind();
		GLTest::TearDown();
	}
};

// Also when the last frame left a depth test without writes bound.
TEST_F(ViewGLTest, WithoutContentAFrameClearsColourAndDepth)
{
	Framebuffer& window = Framebuffer::system();
	View view(window);
	window.bind();
	fill_then_set_clear_values();
	const GL::DepthTest read_only(GL::LESS, false);
	read_only.bind();

	view.render();

	const Framebuffer::Viewport& viewport = window.get_viewport();
	for(const auto& [x, y]: { std::array<int, 2>{ 0, 0 },
		std::array<int, 2>{ static_cast<int>(viewport.width)/2, static_cast<int>(viewport.height)/2 },
		std::array<int, 2>{ static_cast<int>(viewport.width)-1, static_cast<int>(viewport.height)-1 } })
	{
		SCOPED_TRACE(std::to_string(x)+","+std::to_string(y));
		EXPECT_EQ(pixel_at(x, y), blue);
		EXPECT_EQ(depth_at(x, y), 1.0f);
	}
}

// The view binds its own target, draws there and hands the system
// framebuffer back, also when the content throws; the renderer has ended its
// frame by then, releasing the program it bound.
TEST_F(ViewGLTest, DrawsIntoItsTargetAndEndsOnTheSystemFramebuffer)
{
	VYN_REQUIRE_GL_EXTENSION(GL::EXT_framebuffer_object);
	GL::Renderbuffer color;
	color.storage(GL::RGBA8, 16, 8);
	GL::Renderbuffer depth;
	depth.storage(GL::DEPTH_COMPONENT24, 16, 8);
	Framebuffer target;
	target.attach(GL::COLOR_ATTACHMENT0, color);
	target.attach(GL::DEPTH_ATTACHMENT, depth);
	target.bind();
	fill_then_set_clear_values();
	Framebuffer::unbind();

	View view(target);
	EXPECT_EQ(view.get_width(), 16u);
	EXPECT_EQ(view.get_height(), 8u);
	RecordingContent content;
	view.set_content(&content);
	view.render();
	EXPECT_EQ(content.framebuffer_seen, &target);
	EXPECT_EQ(Framebuffer::current(), &Framebuffer::system());
	GLint bound = -1;
	glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
	EXPECT_EQ(bound, 0);

	target.bind();
	EXPECT_EQ(pixel_at(15, 7), blue);
	EXPECT_EQ(depth_at(15, 7), 1.0f);
	Framebuffer::unbind();

	GL::ModuleProgram program("unlit.glsl");
	program.bind();
	content.throw_in_render = true;
	content.calls.clear();
	EXPECT_THROW(view.render(), std::runtime_error);
	EXPECT_EQ(content.calls, (std::vector<std::string>{ "setup_frame", "render 0" }));
	EXPECT_EQ(Framebuffer::current(), &Framebuffer::system());
	glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
	EXPECT_EQ(bound, 0);
	GLint program_in_use = -1;
	glGetIntegerv(GL_CURRENT_PROGRAM, &program_in_use);
	EXPECT_EQ(program_in_use, 0);
}

// One setup, render and finish per frame, the render with the default pass
// even when the content excluded itself from the renderer; the renderer sees
// through the view's camera, or none.
TEST_F(ViewGLTest, EachFrameCallsTheContentOnceInOrder)
{
	View view(Framebuffer::system());
	RecordingContent content;
	content.exclude_itself = true;
	view.set_content(&content);
	view.render();
	Camera camera;
	view.set_camera(&camera);
	view.render();

	const std::vector<std::string> frame = { "setup_frame", "render 0", "finish_frame" };
	std::vector<std::string> two_frames = frame;
	two_frames.insert(two_frames.end(), frame.begin(), frame.end());
	EXPECT_EQ(content.calls, two_frames);
	EXPECT_EQ(content.cameras_seen, (std::vector<const Camera*>{ nullptr, nullptr, &camera, &camera }));

	view.set_content(nullptr);
	view.render();
	EXPECT_EQ(content.calls.size(), 6u);
}

// A square left of the view axis shows there, through the camera's
// projection, and the frame around it is cleared; the second frame draws the
// square again only when the view cleared the depth the first one left.
TEST_F(ViewGLTest, ContentShowsThroughTheCamera)
{
	Framebuffer& window = Framebuffer::system();
	View view(window);
	Camera camera;
	view.set_camera(&camera);
	const Vector3 centre(-1.5f, 0.0f, -5.0f);
	SquareContent square(Matrix::translation(centre));
	view.set_content(&square);
	window.bind();
	fill_then_set_clear_values();

	const auto [square_x, square_y] = window_pixel(camera, centre);
	const auto [beside_x, beside_y] = window_pixel(camera, Vector3(1.5f, 0.0f, -5.0f));
	for(int frame = 0; frame<2; ++frame)
	{
		SCOPED_TRACE("frame "+std::to_string(frame));
		view.render();
		EXPECT_EQ(pixel_at(square_x, square_y), white);
		EXPECT_EQ(pixel_at(beside_x, beside_y), blue);
		EXPECT_LT(depth_at(square_x, square_y), 1.0f);
		EXPECT_EQ(depth_at(beside_x, beside_y), 1.0f);
	}
}

// The ratio comes from the view's size: a framebuffer's stored size, never
// its viewport.  A null camera is stored and changes nothing.
TEST_F(ViewGLTest, CamerasTakeTheRatioOfTheViewsSize)
{
	VYN_REQUIRE_GL_EXTENSION(GL::EXT_framebuffer_object);
	GL::Renderbuffer color;
	color.storage(GL::RGBA8, 64, 16);
	Framebuffer target;
	target.attach(GL::COLOR_ATTACHMENT0, color);
	target.viewport(0, 0, 8, 8);
	View view(target);

	Camera camera;
	view.set_camera(&camera);
	EXPECT_EQ(camera.get_aspect_ratio(), 4.0f);
	EXPECT_EQ(view.get_camera(), &camera);
	Camera synchronized;
	view.synchronize_camera_aspect(synchronized);
	EXPECT_EQ(synchronized.get_aspect_ratio(), 4.0f);

	camera.set_aspect_ratio(1.0f);
	view.set_camera(nullptr);
	EXPECT_EQ(view.get_camera(), nullptr);
	EXPECT_EQ(camera.get_aspect_ratio(), 1.0f);
}

} // namespace
