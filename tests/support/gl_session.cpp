#include "tests/support/gl_session.h"

#include <cstdlib>
#include <cstring>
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

// The GL driver unloads with the context, before the leak check at exit, which
// then could not name the driver's own leaks for their suppressions; so the
// drivers loaded by now stay loaded.
void keep_gl_drivers_loaded()
{
	dl_iterate_phdr([](dl_phdr_info* info, std::size_t, void*) {
		if(info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
			dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
		return 0;
	}, nullptr);
}

} // namespace

std::string gl_matrix_entry()
{
	const char* entry = std::getenv("VYN_TEST_GL_MATRIX");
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
	keep_gl_drivers_loaded();
}

GLSession::~GLSession() = default;

GLSession* shared_gl_session()
{
	SharedSession& state = shared();
	if(!state.tried)
	{
		state.tried = true;
		try
		{
			state.session = std::make_unique<GLSession>(gl_matrix_options());
		}
		catch(const std::exception& error)
		{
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
