// A private X server for one test: Xvfb on a display number of its own choice.
#pragma once

#include <string>

#include "tests/support/device.h"

namespace Vyn::Test {

// Starts `Xvfb -displayfd <fd> -nolisten tcp -noreset -screen 0 WxHxD` and
// stops it by its pid. Without -noreset the server would reset when its last
// client leaves, and a connection made meanwhile would fail.
class Xvfb
{
public:
	Xvfb(unsigned width, unsigned height, unsigned depth = 24);
	~Xvfb();
	Xvfb(const Xvfb&) = delete;
	Xvfb& operator=(const Xvfb&) = delete;

	// False when Xvfb is missing or did not start; reason() says why.
	bool available() const { return pid>0; }
	const std::string& reason() const { return why_not; }
	// ":N"
	const std::string& display_name() const { return name; }
	// Points DISPLAY at this server for the rest of the process.
	void use() const;

private:
	void stop(int& status);

	int pid = -1;
	std::string name;
	std::string why_not;
};

} // namespace Vyn::Test

// Starts a server of that size, points DISPLAY at it, and fails (in CI) or
// skips the test when there is none.
#define VYN_REQUIRE_XVFB(server) \
	do { \
		VYN_REQUIRE_DEVICE((server).available(), (server).reason()); \
		(server).use(); \
	} while(false)
