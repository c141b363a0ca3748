// The view onto the harness's window (320×240): its size, viewport and camera
// ratios through window resizes, and the frames it presents.
#include "gl/window_view.h"

#include <array>
#include <memory>
#include <vector>

#include <dlfcn.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "gl/camera.h"
#include "gl/depth_test.h"
#include "gl/framebuffer.h"
#include "graphics/detail/display_private.h"
#include "graphics/display.h"
#include "graphics/gl_context.h"
#include "graphics/window.h"
#include "tests/gl/view_fixture.h"
#include "tests/support/gl_test.h"
#include "tests/support/x_client.h"

namespace {

namespace GL = Vyn::GL;
using GL::Camera;
using GL::Framebuffer;
using GL::Matrix;
using GL::WindowView;
using GL::Testing::blue;
using GL::Testing::Rgba8;
using GL::Testing::fill_then_set_clear_values;
using GL::Testing::pixel_at;
using GL::Testing::SquareContent;
using GL::Testing::white;
using GL::Testing::window_pixel;
using Vector3 = Matrix::Vector3;
using Viewport = Framebuffer::Viewport;

constexpr unsigned harness_width = 320;
constexpr unsigned harness_height = 240;

// While one lives, every buffer swap first records the back buffer's pixel
// at the point.
struct SwapWatch
{
	int x;
	int y;
	std::vector<Rgba8> frames;

	SwapWatch(int x_, int y_);
	~SwapWatch();
	SwapWatch(const SwapWatch&) = delete;
	SwapWatch& operator=(const SwapWatch&) = delete;
};

SwapWatch* swap_watch = nullptr;

SwapWatch::SwapWatch(int x_, int y_):
	x(x_),
	y(y_)
{
	swap_watch = this;
}

SwapWatch::~SwapWatch()
{
	swap_watch = nullptr;
}

} // namespace

// Interposes the GL library's buffer swap for the whole test program.
extern "C" void glXSwapBuffers(void* display, unsigned long drawable)
{
	using Swap = void (*)(void*, unsigned long);
	static const Swap next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
	if(swap_watch)
		swap_watch->frames.push_back(GL::Testing::pixel_at(swap_watch->x, swap_watch->y));
	next(display, drawable);
}

namespace {

std::array<int, 4> gl_viewport()
{
	std::array<int, 4> values{};
	glGetIntegerv(GL_VIEWPORT, values.data());
	return values;
}

class WindowViewGLTest: public Vyn::Test::GLTest
{
protected:
	// The harness's window as it was, with the viewport that goes with it.
	void TearDown() override
	{
		if(session)
		{
			resize(harness_width, harness_height);
			Framebuffer::unbind();
			Framebuffer::system().viewport(0, 0, harness_width, harness_height);
			glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
			GL::DepthTest::unbind();
		}
		GLTest::TearDown();
	}

	Vyn::Graphics::Window& window() { return session->get_window(); }

	// Resizes the window and lets its resize signal fire.
	void resize(unsigned width, unsigned height)
	{
		Vyn::Graphics::WindowOptions options = window().get_options();
		options.width = width;
		options.height = height;
		window().reconfigure(options);
		Vyn::Graphics::Display& display = window().get_display();
		Vyn::Test::sync_display_server(*display.get_private().server);
		display.tick();
	}
};

// The view's size is the window's; its viewport and the ratios of the camera
// and of every synchronized camera follow each resize, and a frame at the new
// size covers it all.  A height of 0 (a minimised window) leaves the ratios.
TEST_F(WindowViewGLTest, ViewportAndCamerasFollowTheWindow)
{
	WindowView view(window(), session->get_context());
	EXPECT_EQ(view.get_width(), harness_width);
	EXPECT_EQ(view.get_height(), harness_height);
	EXPECT_EQ(Framebuffer::system().get_viewport(), (Viewport{ 0, 0, harness_width, harness_height }));
	Camera camera;
	view.set_camera(&camera);
	EXPECT_EQ(camera.get_aspect_ratio(), 320.0f/240.0f);
	Camera first;
	Camera second;
	view.synchronize_camera_aspect(first);
	view.synchronize_camera_aspect(second);
	EXPECT_EQ(first.get_aspect_ratio(), 320.0f/240.0f);

	resize(1280, 720);
	EXPECT_EQ(view.get_width(), 1280u);
	EXPECT_EQ(view.get_height(), 720u);
	EXPECT_EQ(Framebuffer::system().get_viewport(), (Viewport{ 0, 0, 1280, 720 }));
	EXPECT_EQ(gl_viewport(), (std::array<int, 4>{ 0, 0, 1280, 720 }));
	for(const Camera* each: { &camera, &first, &second })
		EXPECT_EQ(each->get_aspect_ratio(), 1280.0f/720.0f);

	const Vector3 centre(-1.5f, 0.0f, -5.0f);
	SquareContent square(Matrix::translation(centre));
	view.set_content(&square);
	fill_then_set_clear_values();
	// Mesa's buffers take the window's new size at the next swap; the second
	// frame is read back before its swap.
	view.render();
	view.View::render();
	const auto [square_x, square_y] = window_pixel(camera, centre);
	EXPECT_GT(square_x, static_cast<int>(harness_width)) << "drawn at the new size";
	EXPECT_EQ(pixel_at(square_x, square_y), white);
	EXPECT_EQ(pixel_at(1279, 719), blue);
	EXPECT_EQ(pixel_at(640, 360), blue);

	window().signal_resize.emit(1280, 0);
	EXPECT_EQ(Framebuffer::system().get_viewport(), (Viewport{ 0, 0, 1280, 0 }));
	for(const Camera* each: { &camera, &first, &second })
		EXPECT_EQ(each->get_aspect_ratio(), 1280.0f/720.0f);
}

// Each frame is presented once drawn, with or without content; once the view
// is gone, resizes no longer reach it.
TEST_F(WindowViewGLTest, PresentsEveryFrameUntilDestroyed)
{
	{
		SwapWatch swaps(harness_width/2, harness_height/2);
		WindowView view(window(), session->get_context());
		glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
		view.render();
		Camera camera;
		view.set_camera(&camera);
		SquareContent square(Matrix::translation(Vector3(0.0f, 0.0f, -3.0f)));
		view.set_content(&square);
		view.render();
		EXPECT_EQ(swaps.frames, (std::vector<Rgba8>{ blue, white }));
	}
	window().signal_resize.emit(100, 50);
	EXPECT_EQ(Framebuffer::system().get_viewport(), (Viewport{ 0, 0, harness_width, harness_height }));
}

} // namespace
