// Tests on a private Xvfb with a second client to watch and act.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "graphics/detail/display_private.h"
#include "graphics/detail/window_private.h"
#include "graphics/display.h"
#include "graphics/window.h"
#include "tests/support/x_client.h"
#include "tests/support/xvfb.h"

namespace Vyn::Test {

// Starts the server at the given size (depth 24) for each test; fails in CI
// and skips elsewhere when Xvfb is missing.
class XServerTest: public testing::Test
{
protected:
	explicit XServerTest(unsigned width = 1280, unsigned height = 1024):
		width(width),
		height(height)
	{ }

	void SetUp() override
	{
		server = std::make_unique<Xvfb>(width, height);
		VYN_REQUIRE_XVFB(*server);
		client = std::make_unique<XClient>(server->display_name());
	}

	// The X events of what both clients did so far reach the display's
	// signals.
	void settle(Graphics::Display& display)
	{
		client->sync();
		sync_display_server(*display.get_private().server);
		display.tick();
	}

	static XWindowId id_of(const Graphics::Window& window) { return window.get_private().handle; }

	unsigned width;
	unsigned height;
	std::unique_ptr<Xvfb> server;
	std::unique_ptr<XClient> client;
};

} // namespace Vyn::Test
