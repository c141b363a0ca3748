// GL contexts on windows of a private X server (Mesa's software renderer).
#include "graphics/gl_context.h"

#include <string>
#include <vector>

#include <GL/gl.h>
#include <GL/glext.h>

#include "gl/state.h"
#include "graphics/detail/gl_context_private.h"
#include "platform/glx_swap_calls.h"
#include "tests/graphics/x11/x_server_test.h"

namespace {

using Vyn::GL::get_i;
using Vyn::Graphics::Display;
using Vyn::Graphics::GLContext;
using Vyn::Graphics::GLOptions;
using Vyn::Graphics::Window;

// Runs the server at 640x480 and gives each test a shown 320x240 window on a Display of its own.
class GLContextX11Test: public Vyn::Test::XServerTest
{
protected:
	GLContextX11Test(): XServerTest(640, 480) { }

	void SetUp() override
	{
		XServerTest::SetUp();
		// XServerTest::SetUp may skip the test when Xvfb is missing, or fail; then there is no
		// server to make a Display on.
		if(IsSkipped() || HasFatalFailure())
			return;
		display = std::make_unique<Display>();
		window = std::make_unique<Window>(*display, 320, 240);
		window->show();
	}

	// The window is released before the display it was made on.
	void TearDown() override
	{
		window.reset();
		display.reset();
	}

	std::unique_ptr<Display> display;
	std::unique_ptr<Window> window;
};

TEST_F(GLContextX11Test, DefaultOptionsMakeADoubleBufferedCompatibilityContext)
{
	{
		// The context is current as soon as it is constructed, so plain gl calls work right after.
		GLContext context(*window);
		ASSERT_NE(glGetString(GL_VERSION), nullptr);
		EXPECT_EQ(get_i(GL_DOUBLEBUFFER), GL_TRUE);
		EXPECT_GT(get_i(GL_DEPTH_BITS), 0);
		EXPECT_EQ(get_i(GL_CONTEXT_PROFILE_MASK), GL_CONTEXT_COMPATIBILITY_PROFILE_BIT);
		// Emitting resize as the window would lets the context react to a size change before a
		// swap; the check is that no GL error follows.
		window->signal_resize.emit(100, 80);
		context.swap_buffers();
		EXPECT_EQ(glGetError(), GL_NO_ERROR);
	}
	// After the context is destroyed no context is current, so glGetString returns null.
	EXPECT_EQ(glGetString(GL_VERSION), nullptr);
}

TEST_F(GLContextX11Test, RequestedVersionGivesACoreProfile)
{
	GLOptions options;
	options.gl_version = { 3, 2 };
	GLContext context(*window, options);
	EXPECT_EQ(get_i(GL_CONTEXT_PROFILE_MASK), GL_CONTEXT_CORE_PROFILE_BIT);
	// Major*100+minor turns 3.2 into 302, so any version from 3.2 up passes.
	EXPECT_GE(get_i(GL_MAJOR_VERSION)*100+get_i(GL_MINOR_VERSION), 302);
	EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST_F(GLContextX11Test, RefusedContextIsUnsupportedAndLeavesNothingBehind)
{
	GLOptions options;
	// Forward compatibility with no version set is refused on this server; the message lists every
	// option field.
	options.forward_compatible = true;
	try
	{
		GLContext context(*window, options);
		ADD_FAILURE() << "no exception";
	}
	catch(const Vyn::Graphics::unsupported_gl_mode& error)
	{
		EXPECT_STREQ(error.what(), "{ .alpha=false, .stencil=false, .doublebuffer=true, .multisample=0, "
			".forward_compatible=true, .gl_version=0.0 }");
	}
	// A refused request leaves no context current, and a default context can still be made on the
	// same window afterwards.
	EXPECT_EQ(glGetString(GL_VERSION), nullptr);
	GLContext context(*window);
	EXPECT_NE(glGetString(GL_VERSION), nullptr);
}

TEST_F(GLContextX11Test, BufferRequests)
{
	const struct { const char* label; bool alpha, stencil, doublebuffer; } cases[] = {
		{ "alpha", true, false, true },
		{ "stencil", false, true, true },
		{ "single-buffered, on a double-buffered window", false, false, false } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.label);
		GLOptions options;
		options.alpha = c.alpha;
		options.stencil = c.stencil;
		options.doublebuffer = c.doublebuffer;
		GLContext context(*window, options);
		EXPECT_GT(get_i(GL_DEPTH_BITS), 0);
		// Each check holds trivially when that buffer was not asked for; only requested buffers
		// must have bits.
		EXPECT_TRUE(!c.alpha || get_i(GL_ALPHA_BITS) > 0);
		EXPECT_TRUE(!c.stencil || get_i(GL_STENCIL_BITS) > 0);
		EXPECT_EQ(glGetError(), GL_NO_ERROR);
	}
}

TEST_F(GLContextX11Test, SwapIntervalWithoutSwapControl)
{
	GLContext context(*window);
	try
	{
		context.set_swap_interval(1);
		ADD_FAILURE() << "no exception";
	}
	catch(const std::runtime_error& error)
	{
		// The message names wglSwapIntervalEXT here on GLX as well.
		EXPECT_STREQ(error.what(), "wglSwapIntervalEXT not found");
	}
	// After the failed set_swap_interval the context still swaps without a GL error.
	context.swap_buffers();
	EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

// Swap controls that the server pretends to have, recording what they are given.
struct FakeSwapControl
{
	// Static so the plain function pointers can reach them; interval starts at 99, which is
	// neither 0 nor 1, so a value never set by EXT cannot pass as either.
	static inline std::string extensions;
	static inline std::vector<std::string> calls;
	static inline unsigned interval = 99;

	static const char* query_extensions(void*, int) { return extensions.c_str(); }
	static void swap_interval_ext(void*, unsigned long, int value)
	{
		calls.push_back("EXT " + std::to_string(value));
		interval = value;
	}
	static int swap_interval_mesa(unsigned value)
	{
		calls.push_back("MESA " + std::to_string(value));
		return 0;
	}
	static int swap_interval_sgi(int value)
	{
		calls.push_back("SGI " + std::to_string(value));
		return 0;
	}
	// Only the EXT function updates interval, which is why the readings are compared only in the
	// EXT case.
	static unsigned query_swap_interval(void*, unsigned long) { return interval; }
};

TEST_F(GLContextX11Test, SwapIntervalThroughTheFirstNamedControl)
{
	GLContext context(*window);
	Vyn::Platform::GLXSwapCalls& calls = Vyn::Platform::glx_swap_calls();
	// Saved by value and written back at the end, so later tests see the real calls again.
	const Vyn::Platform::GLXSwapCalls real = calls;
	calls = { FakeSwapControl::query_extensions, FakeSwapControl::swap_interval_ext,
		FakeSwapControl::swap_interval_mesa, FakeSwapControl::swap_interval_sgi, FakeSwapControl::query_swap_interval };
	// The cases show a fixed preference, EXT over MESA over SGI, whatever order the list has;
	// GLX_EXT_swap_control_tear alone does not count as EXT, so the second case uses MESA.
	const struct { const char* extensions; const char* used; } cases[] = {
		{ "GLX_ARB_create_context GLX_SGI_swap_control GLX_MESA_swap_control GLX_EXT_swap_control", "EXT" },
		{ "GLX_SGI_swap_control GLX_MESA_swap_control GLX_EXT_swap_control_tear", "MESA" },
		{ "GLX_SGI_swap_control", "SGI" } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.extensions);
		FakeSwapControl::extensions = c.extensions;
		FakeSwapControl::calls.clear();
		const std::string used = c.used;
		context.set_swap_interval(0);
		const unsigned first = context.get_private().context->get_swap_interval();
		context.set_swap_interval(1);
		const unsigned second = context.get_private().context->get_swap_interval();
		// Each case sends exactly the two values, in order, to one control only.
		EXPECT_EQ(FakeSwapControl::calls, (std::vector<std::string>{ used + " 0", used + " 1" }));
		if(used == "EXT")
		{
			EXPECT_EQ(first, 0u);
			EXPECT_EQ(second, 1u);
		}
	}
	calls = real;
}

} // namespace
