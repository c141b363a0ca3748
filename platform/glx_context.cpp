/*
 * Creates and owns an OpenGL context bound to one window of the X display server. create chooses a
 * framebuffer configuration that matches the window's visual, makes the context under an X error
 * trap, either plain or through glXCreateContextAttribsARB, and makes it current. It hands the
 * Native state to a new object only when every step succeeds. The destructor unbinds the context
 * before destroying it. The swap-interval calls go through the table from glx_swap_calls and check
 * the extension string on each call.
 */
#include "platform/glx_context.h"

#include <string>

#include <GL/glx.h>
#include <GL/glxext.h>

#include "platform/glx_proc_address.h"
#include "platform/glx_swap_calls.h"
#include "platform/x_display_server.h"
#include "platform/x_error_trap.h"

namespace Vyn::Platform {

// Holds the connection and screen of the X server, the window the context draws to, and the
// context that create made.
struct GLXWindowContext::Native
{
	::Display* display = nullptr;
	int screen = 0;
	::Window window = 0;
	GLXContext context = nullptr;
};

namespace {

// The list is padded with spaces so that only whole names match: "GLX_EXT_swap_control" is not
// found inside "GLX_EXT_swap_control_tear". A null extension string names nothing.
bool names_extension(const char* extensions, const std::string& name)
{
	if(!extensions)
		return false;
	const std::string list = std::string(" ")+extensions+" ";
	return list.find(" "+name+" ")!=std::string::npos;
}

VisualID visual_of(::Display* display, ::Window window)
{
	XWindowAttributes attributes;
	// Gives 0 when the window's attributes cannot be read; no configuration carries visual 0, so
	// choose_config then falls back to the window's own configuration.
	if(!XGetWindowAttributes(display, window, &attributes) || !attributes.visual)
		return 0;
	return XVisualIDFromVisual(attributes.visual);
}

// The first configuration fitting the request with the window's visual, else
// the one the window was made with (the nearest it can show).
GLXFBConfig choose_config(const XDisplayServer& server, ::Window window, const GLContextRequest& request)
{
	// Depth always needs at least 1 bit. Alpha and stencil ask for 1 bit when requested and
	// otherwise for 0, which sets no minimum.
	const int attributes[] = {
		GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
		GLX_DOUBLEBUFFER, request.doublebuffer ? True : False, GLX_DEPTH_SIZE, 1,
		GLX_ALPHA_SIZE, request.alpha ? 1 : 0, GLX_STENCIL_SIZE, request.stencil ? 1 : 0, None };
	::Display* display = server.connection();
	const VisualID window_visual = visual_of(display, window);
	GLXFBConfig chosen = nullptr;
	int count = 0;
	if(GLXFBConfig* configs = glXChooseFBConfig(display, server.screen_number(), attributes, &count))
	{
		// Takes the first configuration, in glXChooseFBConfig's order, whose visual is the
		// window's.
		for(int i = 0; !chosen && i<count; ++i)
		{
			int visual = 0;
			if(glXGetFBConfigAttrib(display, configs[i], GLX_VISUAL_ID, &visual)==Success
					&& static_cast<VisualID>(visual)==window_visual)
				chosen = configs[i];
		}
		// The array from glXChooseFBConfig is freed with XFree whether or not a match was found.
		XFree(configs);
	}
	return chosen ? chosen : server.window_fb_config();
}

GLXContext create_context(::Display* display, int screen, GLXFBConfig config, const GLContextRequest& request)
{
	// Without an attribute list this makes a plain RGBA context and asks for direct rendering.
	if(!request.attributes)
		return glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
	// Gives null here rather than calling an entry point, because gl_proc_address answers for any
	// name.
	if(!names_extension(glXQueryExtensionsString(display, screen), "GLX_ARB_create_context"))
		return nullptr;
	const auto create_with_attributes = reinterpret_cast<PFNGLXCREATECONTEXTATTRIBSARBPROC>(
		gl_proc_address("glXCreateContextAttribsARB"));
	// The context shares no lists and asks for direct rendering; request.attributes must end in 0.
	return create_with_attributes(display, config, nullptr, True, request.attributes->data());
}

} // namespace

std::unique_ptr<GLXWindowContext> GLXWindowContext::create(DisplayServer& server, WindowHandle window,
	const GLContextRequest& request)
{
	XDisplayServer& x_server = XDisplayServer::of(server);
	auto native = std::make_unique<Native>();
	native->display = x_server.connection();
	native->screen = x_server.screen_number();
	native->window = window;

	const GLXFBConfig config = choose_config(x_server, window, request);
	if(!config)
		return nullptr;

	// The trap catches server refusals that arrive as X errors rather than as a null context, so
	// both cases are checked below.
	XErrorTrap trap(native->display);
	native->context = create_context(native->display, native->screen, config, request);
	// If the trap reports an error but a context came back, that context is destroyed so nothing
	// is left over.
	if(trap.failed() || !native->context)
	{
		if(native->context)
			glXDestroyContext(native->display, native->context);
		return nullptr;
	}
	// If making the context current fails, it is unbound before it is destroyed.
	if(!glXMakeCurrent(native->display, window, native->context) || trap.failed())
	{
		glXMakeCurrent(native->display, None, nullptr);
		glXDestroyContext(native->display, native->context);
		return nullptr;
	}
	// The constructor is private, so create is the only way to get an object, and only after the
	// context is current.
	return std::unique_ptr<GLXWindowContext>(new GLXWindowContext(std::move(native)));
}

GLXWindowContext::GLXWindowContext(std::unique_ptr<Native> native_):
	native(std::move(native_))
{ }

GLXWindowContext::~GLXWindowContext()
{
	// The unbind comes before the destroy so the context is not destroyed while current; X errors
	// from either call are trapped.
	XErrorTrap trap(native->display);
	glXMakeCurrent(native->display, None, nullptr);
	glXDestroyContext(native->display, native->context);
}

void GLXWindowContext::swap_buffers()
{
	glXSwapBuffers(native->display, native->window);
}

bool GLXWindowContext::set_swap_interval(int interval)
{
	GLXSwapCalls& calls = glx_swap_calls();
	const char* extensions = calls.query_extensions(native->display, native->screen);
	// The EXT call sets the interval on this window. The MESA and SGI calls take no drawable and
	// act on the current context, which is this one.
	if(names_extension(extensions, "GLX_EXT_swap_control"))
		calls.swap_interval_ext(native->display, native->window, interval);
	else if(names_extension(extensions, "GLX_MESA_swap_control"))
		calls.swap_interval_mesa(interval);
	else if(names_extension(extensions, "GLX_SGI_swap_control"))
		calls.swap_interval_sgi(interval);
	else
		return false;
	return true;
}

unsigned GLXWindowContext::get_swap_interval() const
{
	return glx_swap_calls().query_swap_interval(native->display, native->window);
}

} // namespace Vyn::Platform
