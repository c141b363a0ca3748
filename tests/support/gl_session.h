// The GL test harness: a private Xvfb, a display, a shown window and a current
// GL context, made once per test process. The matrix entry the process runs
// under comes from variables that only the harness reads.
#pragma once

#include <memory>
#include <string>

#include "graphics/display.h"
#include "graphics/gl_context.h"
#include "graphics/window.h"
#include "tests/support/xvfb.h"

namespace Vyn::Test {

/* Mesa keeps caches that drawing fills in its driver's globals until exit.
Closing the display unloads the driver, after which the leak check would find
them unreachable; pinned, the loaded drivers stay. */
void pin_gl_drivers();

// VYN_TEST_GL_MATRIX: the matrix entry ("default" when unset).
std::string gl_matrix_entry();
// The context options of the entry: VYN_TEST_GL_REQUEST "3.2" asks for that version.
Graphics::GLOptions gl_matrix_options();

class GLSession
{
public:
	// Throws std::runtime_error saying what is missing.
	explicit GLSession(const Graphics::GLOptions& options);
	~GLSession();
	GLSession(const GLSession&) = delete;
	GLSession& operator=(const GLSession&) = delete;

	Graphics::Window& get_window() { return *window; }
	Graphics::GLContext& get_context() { return *context; }

private:
	std::unique_ptr<Xvfb> server;
	std::unique_ptr<Graphics::Display> display;
	std::unique_ptr<Graphics::Window> window;
	std::unique_ptr<Graphics::GLContext> context;
};

// The process's session with the matrix entry's options, made on the first
// call; null when it could not be made (and every later call), with the
// reason in gl_session_failure().
GLSession* shared_gl_session();
const std::string& gl_session_failure();

} // namespace Vyn::Test
