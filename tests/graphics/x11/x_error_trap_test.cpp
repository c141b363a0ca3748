// X protocol errors become exceptions instead of ending the process.
// Google Test comes before Xlib, whose macros (None) break it.
#include "tests/graphics/x11/x_server_test.h"

#include <stdexcept>

#include "platform/x_display_server.h"
#include "platform/x_error_trap.h"

using XErrorTrapTest = Vyn::Test::XServerTest;

TEST_F(XErrorTrapTest, AnErrorOutsideTheLayersScopesSurfacesAtTheNextTick)
{
	Vyn::Graphics::Display display;
	::Display* connection = Vyn::Platform::XDisplayServer::of(*display.get_private().server).connection();
	// The test treats XID 1 as naming no window, so the requests on it fail with BadWindow.
	const XID no_window = 1;
	XMapWindow(connection, no_window);
	// XSync makes the error arrive now, with no trap in scope; it is kept and thrown by the next
	// tick.
	XSync(connection, False);
	try
	{
		display.tick();
		ADD_FAILURE() << "no exception";
	}
	catch(const std::runtime_error& error)
	{
		EXPECT_STREQ(error.what(), "X_MapWindow: BadWindow (invalid Window parameter)");
	}
	// A second tick does not throw again: the stored error is raised once.
	display.tick();
}

TEST_F(XErrorTrapTest, TrapsNestAndKeepEarlierErrorsOut)
{
	Vyn::Graphics::Display display;
	::Display* connection = Vyn::Platform::XDisplayServer::of(*display.get_private().server).connection();
	const XID no_window = 1;
	// The outer trap's map error is still pending when inner opens, yet inner starts clean and its
	// check reports only the unmap error, while outer still reports a failure after inner ends.
	Vyn::Platform::XErrorTrap outer(connection);
	XMapWindow(connection, no_window);
	{
		Vyn::Platform::XErrorTrap inner(connection);
		EXPECT_FALSE(inner.failed());
		XUnmapWindow(connection, no_window);
		try
		{
			inner.check("XUnmapWindow");
			ADD_FAILURE() << "no exception";
		}
		catch(const std::runtime_error& error)
		{
			EXPECT_STREQ(error.what(), "XUnmapWindow: BadWindow (invalid Window parameter)");
		}
	}
	EXPECT_TRUE(outer.failed());
	EXPECT_EQ(outer.error_text(), "BadWindow (invalid Window parameter)");
}
