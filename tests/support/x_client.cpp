// The second X client of the display tests.
#include "tests/support/x_client.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include "platform/x_display_server.h"
#include "platform/x_error_trap.h"

namespace Vyn::Test {

namespace {

::Display* connection(void* display)
{
	// Xlib's Display type stays out of the header, which keeps the connection as a void pointer.
	return static_cast<::Display*>(display);
}

} // namespace

// Protocol errors of this client wait for sync, which throws them.
XClient::XClient(const std::string& display_name)
{
	Platform::install_x_error_handler();
	display = XOpenDisplay(display_name.c_str());
	if(!display)
		throw std::runtime_error("cannot open "+display_name);
}

XClient::~XClient()
{
	Platform::forget_x_errors(connection(display));
	XCloseDisplay(connection(display));
}

std::vector<XWindowId> XClient::children(XWindowId window)
{
	::Window root, parent;
	::Window* list = nullptr;
	unsigned count = 0;
	std::vector<XWindowId> result;
	// When XQueryTree fails the result stays empty; on success Xlib lists the children bottom to
	// top.
	if(XQueryTree(connection(display), window, &root, &parent, &list, &count))
		result.assign(list, list+count);
	if(list)
		XFree(list);
	return result;
}

std::vector<XWindowId> XClient::top_level_windows()
{
	return children(DefaultRootWindow(connection(display)));
}

std::string XClient::name(XWindowId window)
{
	char* text = nullptr;
	std::string result;
	// A window without WM_NAME gives an empty string.
	if(XFetchName(connection(display), window, &text) && text)
		result = text;
	if(text)
		XFree(text);
	return result;
}

std::string XClient::wm_class(XWindowId window)
{
	XClassHint hint = {};
	std::string result;
	// The zeroed hint leaves both fields null if the call fails, so the frees below are skipped;
	// e.g. a res_name "app" and res_class "App" give "app/App".
	if(XGetClassHint(connection(display), window, &hint))
		result = std::string(hint.res_name)+"/"+hint.res_class;
	if(hint.res_name)
		XFree(hint.res_name);
	if(hint.res_class)
		XFree(hint.res_class);
	return result;
}

bool XClient::is_viewable(XWindowId window)
{
	XWindowAttributes attributes;
	// A failed query, such as for a window already destroyed, counts as not viewable.
	return XGetWindowAttributes(connection(display), window, &attributes) && attributes.map_state==IsViewable;
}

XClient::Geometry XClient::geometry(XWindowId window)
{
	XWindowAttributes attributes;
	XGetWindowAttributes(connection(display), window, &attributes);
	Geometry result;
	::Window child;
	// Translating the window's origin to the root gives its position on the screen even when it is
	// nested in a frame.
	XTranslateCoordinates(connection(display), window, DefaultRootWindow(connection(display)), 0, 0, &result.x,
		&result.y, &child);
	result.width = attributes.width;
	result.height = attributes.height;
	return result;
}

XWindowId XClient::wait_for_window(const std::string& wanted, int timeout_ms)
{
	// The do-while scans at least once, even for a timeout of 0; with 100 ms the windows are
	// scanned about five or six times, 20 ms apart.
	const auto deadline = std::chrono::steady_clock::now()+std::chrono::milliseconds(timeout_ms);
	do
	{
		for(XWindowId window: top_level_windows())
			if(name(window)==wanted && is_viewable(window))
				return window;
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
	}
	while(std::chrono::steady_clock::now()<deadline);
	return 0;
}

void XClient::send_key(XWindowId window, unsigned long keysym, bool press)
{
	::Display* d = connection(display);
	// Zeroing the event leaves every field not set below at zero; a KeySym with no key on the
	// keyboard gets keycode 0.
	XEvent event = {};
	XKeyEvent& key = event.xkey;
	key.type = press ? KeyPress : KeyRelease;
	key.display = d;
	key.window = window;
	key.root = DefaultRootWindow(d);
	key.time = CurrentTime;
	key.x = key.y = key.x_root = key.y_root = 1;
	key.keycode = XKeysymToKeycode(d, keysym);
	key.same_screen = True;
	XSendEvent(d, window, True, press ? KeyPressMask : KeyReleaseMask, &event);
	sync();
}

void XClient::click(XWindowId window)
{
	::Display* d = connection(display);
	// Both events are queued before a single sync, so the press and release reach the server
	// together.
	for(int type: {ButtonPress, ButtonRelease})
	{
		XEvent event = {};
		XButtonEvent& button = event.xbutton;
		button.type = type;
		button.display = d;
		button.window = window;
		button.root = DefaultRootWindow(d);
		button.time = CurrentTime;
		button.x = button.y = 2;
		button.button = Button1;
		button.same_screen = True;
		XSendEvent(d, window, True, type==ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
	}
	sync();
}

void XClient::send_close(XWindowId window)
{
	::Display* d = connection(display);
	XEvent event = {};
	event.xclient.type = ClientMessage;
	event.xclient.window = window;
	event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
	// Format 32 makes data.l hold the atoms; l[0] names the protocol being asked for,
	// WM_DELETE_WINDOW.
	event.xclient.format = 32;
	event.xclient.data.l[0] = XInternAtom(d, "WM_DELETE_WINDOW", False);
	event.xclient.data.l[1] = CurrentTime;
	// NoEventMask sends the message to the client that created the window.
	XSendEvent(d, window, False, NoEventMask, &event);
	sync();
}

void XClient::move_resize(XWindowId window, int x, int y, unsigned width, unsigned height)
{
	XMoveResizeWindow(connection(display), window, x, y, width, height);
	sync();
}

void XClient::set_focus(XWindowId window)
{
	// RevertToNone leaves the focus with nobody if the window becomes unviewable.
	XSetInputFocus(connection(display), window ? window : None, RevertToNone, CurrentTime);
	sync();
}

void XClient::add_mode(unsigned width, unsigned height)
{
	::Display* d = connection(display);
	const ::Window root = DefaultRootWindow(d);
	XRRScreenResources* resources = XRRGetScreenResourcesCurrent(d, root);
	std::string mode_name = std::to_string(width)+"x"+std::to_string(height)+"_60";
	XRRModeInfo mode = {};
	mode.width = width;
	mode.height = height;
	// Fixed blanking of 160 columns and 30 lines, and a dot clock of hTotal times vTotal times 60,
	// give a 60 Hz refresh: 800x600 gives 960×630×60 = 36,288,000 Hz. The cast makes the product
	// in unsigned long.
	mode.hTotal = width+160;
	mode.vTotal = height+30;
	mode.dotClock = static_cast<unsigned long>(mode.hTotal)*mode.vTotal*60;
	// mode_name is still alive when XRRCreateMode reads the name through this pointer and
	// nameLength.
	mode.name = mode_name.data();
	mode.nameLength = mode_name.size();
	const RRMode id = XRRCreateMode(d, root, &mode);
	// Adding the mode makes it available on the output; it does not switch the output to it.
	XRRAddOutputMode(d, resources->outputs[0], id);
	XRRFreeScreenResources(resources);
	sync();
}

XClient::Geometry XClient::crtc_geometry()
{
	::Display* d = connection(display);
	XRRScreenResources* resources = XRRGetScreenResourcesCurrent(d, DefaultRootWindow(d));
	XRRCrtcInfo* crtc = XRRGetCrtcInfo(d, resources, resources->crtcs[0]);
	Geometry result = {crtc->x, crtc->y, crtc->width, crtc->height};
	XRRFreeCrtcInfo(crtc);
	XRRFreeScreenResources(resources);
	return result;
}

XClient::Geometry XClient::screen_geometry()
{
	return geometry(DefaultRootWindow(connection(display)));
}

void XClient::sync()
{
	// False keeps this client's queued events instead of discarding them.
	XSync(connection(display), False);
	Platform::throw_pending_x_error(connection(display));
}

void sync_display_server(Platform::DisplayServer& server)
{
	// The program's own connection is synced, not this client's.
	XSync(Platform::XDisplayServer::of(server).connection(), False);
}

} // namespace Vyn::Test
