/*
 * Builds, once per process, the GL session that the tests share: a private Xvfb, a display and
 * shown window on it, and a context whose version may come from environment variables.
 * shared_gl_session keeps the first attempt in a function-local static, so every later call
 * returns the same session, or null with the stored failure text. The constructor's order matters:
 * the server is checked and made the DISPLAY before the display opens, and pin_gl_drivers runs
 * last so it sees whatever the display, window and context have loaded.
 */
#include "tests/support/gl_session.h"

#include <cstdlib>
#include <stdexcept>

#include <dlfcn.h>
#include <link.h>

#include "gl/version.h"

namespace Vyn::Test {

namespace {

constexpr unsigned screen_width = 640;
constexpr unsigned screen_height = 480;
constexpr unsigned window_width = 320;
constexpr unsigned window_height = 240;

struct SharedSession
{
	bool tried = false;
	std::unique_ptr<GLSession> session;
	std::string failure;
};

SharedSession& shared()
{
	static SharedSession state;
	return state;
}

bool is_gl_driver(const std::string& path)
{
	static const std::string suffix = "_dri.so";
	// A path matches when it contains "libgallium" anywhere or ends in "_dri.so", e.g.
	// "/usr/lib/dri/swrast_dri.so"; the size check keeps compare from starting before the path's
	// first character.
	return path.find("libgallium")!=std::string::npos
		|| (path.size()>=suffix.size() && path.compare(path.size()-suffix.size(), suffix.size(), suffix)==0);
}

} // namespace

void pin_gl_drivers()
{
	dl_iterate_phdr([](dl_phdr_info* info, std::size_t, void*) {
		if(info->dlpi_name && is_gl_driver(info->dlpi_name))
			dlopen(info->dlpi_name, RTLD_NOW|RTLD_NOLOAD|RTLD_NODELETE);
		return 0;
	}, nullptr);
}

std::string gl_matrix_entry()
{
	const char* entry = std::getenv("VYN_TEST_GL_MATRIX");
	// An empty value counts as unset.
	return entry && *entry ? entry : "default";
}

Graphics::GLOptions gl_matrix_options()
{
	Graphics::GLOptions options;
	if(const char* request = std::getenv("VYN_TEST_GL_REQUEST"))
	{
		const GL::Version version(request);
		options.gl_version = { version.major, version.minor };
	}
	return options;
}

GLSession::GLSession(const Graphics::GLOptions& options):
	server(std::make_unique<Xvfb>(screen_width, screen_height))
{
	if(!server->available())
		throw std::runtime_error(server->reason());
	server->use();
	display = std::make_unique<Graphics::Display>();
	window = std::make_unique<Graphics::Window>(*display, window_width, window_height);
	window->show();
	context = std::make_unique<Graphics::GLContext>(*window, options);
	pin_gl_drivers();
}

GLSession::~GLSession() = default;

GLSession* shared_gl_session()
{
	SharedSession& state = shared();
	if(!state.tried)
	{
		// Set before construction, so a constructor that throws is not tried again on the next
		// call.
		state.tried = true;
		try
		{
			state.session = std::make_unique<GLSession>(gl_matrix_options());
		}
		catch(const std::exception& error)
		{
			// Only std::exception is caught; its what() text becomes the reason gl_session_failure
			// reports.
			state.failure = error.what();
		}
	}
	return state.session.get();
}

const std::string& gl_session_failure()
{
	return shared().failure;
}

} // namespace Vyn::Test
