// X windows, XRandR modes and the translation of X events into window messages.
#include "platform/x_display_server.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include "platform/native_messages.h"
#include "platform/x_error_trap.h"
#include "platform/x_keysyms.h"
#include "platform/x_map_wait.h"

namespace Vyn::Platform {

namespace {

// Every window created here selects these events; StructureNotifyMask gives the ConfigureNotify
// and MapNotify events that translate handles, and ExposureMask the Expose events that build the
// damage rect.
constexpr long window_events = KeyPressMask|KeyReleaseMask|ButtonPressMask|ButtonReleaseMask|PointerMotionMask
	|EnterWindowMask|LeaveWindowMask|FocusChangeMask|StructureNotifyMask|ExposureMask;

// Puts low in bits 0-15 and high in bits 16-31, each cut to 16 bits, so -1 becomes 0xFFFF.
// Example: pack(10, 20) gives 0x0014000A.
long pack(int low, int high)
{
	return static_cast<long>((static_cast<unsigned long>(high)&0xFFFF)<<16 | (static_cast<unsigned long>(low)&0xFFFF));
}

// Button2 is the middle button in X, so it maps to MK_MBUTTON; modifiers other than Shift and
// Control are dropped.
unsigned mouse_keys(unsigned state)
{
	unsigned keys = 0;
	if(state&Button1Mask)
		keys |= MK_LBUTTON;
	if(state&Button2Mask)
		keys |= MK_MBUTTON;
	if(state&Button3Mask)
		keys |= MK_RBUTTON;
	if(state&ShiftMask)
		keys |= MK_SHIFT;
	if(state&ControlMask)
		keys |= MK_CONTROL;
	return keys;
}

// The rate in Hz is the dot clock over the pixels per frame. Example: dotClock 148500000, hTotal
// 2200 and vTotal 1125 give 148500000/(2200*1125) = 60. Double scan sends each line twice and
// interlace half the lines per field, hence the doubling and halving; a zero total gives 0 instead
// of a division by zero.
float mode_rate(const XRRModeInfo& mode)
{
	double lines = mode.vTotal;
	if(mode.modeFlags&RR_DoubleScan)
		lines *= 2;
	if(mode.modeFlags&RR_Interlace)
		lines /= 2;
	if(!mode.hTotal || lines<=0)
		return 0;
	return static_cast<float>(mode.dotClock/(mode.hTotal*lines));
}

// Linear search of the screen's mode list by id; null when the id is not listed.
const XRRModeInfo* find_mode_info(const XRRScreenResources& resources, RRMode id)
{
	for(int i = 0; i<resources.nmode; ++i)
		if(resources.modes[i].id==id)
			return &resources.modes[i];
	return nullptr;
}

// The output's mode of that size whose rate is nearest to the one asked for
// (in whole Hz), or else to the rate of the current mode.
const XRRModeInfo* closest_mode(const XRRScreenResources& resources, const XRROutputInfo& output,
	const XRRCrtcInfo& crtc, unsigned width, unsigned height, unsigned rate)
{
	const XRRModeInfo* current = find_mode_info(resources, crtc.mode);
	// With no rate asked for, the target is the current mode's rate, or 0 when the CRTC's mode is
	// not found.
	const float target = rate ? static_cast<float>(rate) : current ? mode_rate(*current) : 0;
	auto distance = [&](const XRRModeInfo& mode) {
		// A requested rate is compared with truncated mode rates, so with rate 60 modes of 60.0 Hz
		// and 59.94 Hz are at distances 0 and 1, and a request for 59 matches 59.94 exactly.
		return std::fabs((rate ? std::trunc(mode_rate(mode)) : mode_rate(mode))-target);
	};
	const XRRModeInfo* chosen = nullptr;
	for(int i = 0; i<output.nmode; ++i)
	{
		const XRRModeInfo* mode = find_mode_info(resources, output.modes[i]);
		// Only modes of exactly that size qualify; the strict less-than keeps the first of equally
		// close modes, and null comes back when no mode has that size.
		if(mode && mode->width==width && mode->height==height && (!chosen || distance(*mode)<distance(*chosen)))
			chosen = mode;
	}
	return chosen;
}

// Focus changes of grabs and of the window under the pointer are no focus
// changes of the window itself.
bool is_focus_change(const XFocusChangeEvent& focus)
{
	return focus.mode!=NotifyGrab && focus.mode!=NotifyUngrab && focus.detail!=NotifyPointer
		&& focus.detail!=NotifyInferior;
}

// Owns the result of XRRGetScreenResourcesCurrent and frees it on every return path; the pointer
// may be null.
struct ScreenResources
{
	explicit ScreenResources(::Display* display):
		resources(XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display)))
	{ }
	~ScreenResources() { if(resources) XRRFreeScreenResources(resources); }
	ScreenResources(const ScreenResources&) = delete;
	ScreenResources& operator=(const ScreenResources&) = delete;

	XRRScreenResources* resources;
};

// Owns one XRandR info pointer and frees it with the given function at the end of its scope; a
// null value is not released.
template<typename T, void (*release)(T*)>
struct XPointer
{
	T* value;
	~XPointer() { if(value) release(value); }
	T* operator->() const { return value; }
	explicit operator bool() const { return value!=nullptr; }
};

using OutputInfo = XPointer<XRROutputInfo, XRRFreeOutputInfo>;
using CrtcInfo = XPointer<XRRCrtcInfo, XRRFreeCrtcInfo>;

// Only the size is wanted; the other outputs of XGetGeometry are discarded.
void get_size(::Display* display, ::Window window, unsigned& width, unsigned& height)
{
	::Window root;
	int x, y;
	unsigned border, depth;
	XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth);
}

} // namespace

XDisplayServer::XDisplayServer()
{
	install_x_error_handler();
	display = XOpenDisplay(nullptr);
	if(!display)
		throw std::runtime_error("Couldn't open display");
	screen = DefaultScreen(display);
	root = RootWindow(display, screen);
	// A held key repeats its presses and is released once.
	Bool detectable;
	XkbSetDetectableAutoRepeat(display, True, &detectable);
	// The modifier bit that Num Lock sets in a key event's state, tested by lookup_keysym.
	numlock_mask = XkbKeysymToModifiers(display, XK_Num_Lock);
	// Monitors and modes need XRandR 1.3; without it the screen is the one mode.
	int event_base, error_base, major = 0, minor = 0;
	has_randr = XRRQueryExtension(display, &event_base, &error_base) && XRRQueryVersion(display, &major, &minor)
		&& (major>1 || (major==1 && minor>=3));
	// The root window's start-up size serves as the lone mode without XRandR, as the least screen
	// size in screen_size_for and as the basis of the millimetre scaling in switch_crtc.
	get_size(display, root, original_width, original_height);

	const char* names[] = {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "_MOTIF_WM_HINTS", "_NET_WM_STATE",
		"_NET_WM_STATE_FULLSCREEN", "_NET_WM_NAME", "UTF8_STRING"};
	Atom atoms[std::size(names)];
	// All atoms are interned in one request, in the order of names; False makes the server create
	// any that do not exist yet.
	XInternAtoms(display, const_cast<char**>(names), std::size(names), False, atoms);
	wm_protocols = atoms[0];
	wm_delete_window = atoms[1];
	motif_wm_hints = atoms[2];
	net_wm_state = atoms[3];
	net_wm_state_fullscreen = atoms[4];
	net_wm_name = atoms[5];
	utf8_string = atoms[6];
	// Needs screen set above; create_window then uses the chosen visual and depth.
	choose_visual();
}

XDisplayServer::~XDisplayServer()
{
	// Windows still open are destroyed with their colormaps before the display closes.
	for(const auto& [window, record]: windows)
	{
		XDestroyWindow(display, window);
		XFreeColormap(display, record.colormap);
	}
	if(blank_cursor)
		XFreeCursor(display, blank_cursor);
	// XSync sends the queued requests and waits until the server has processed them before the
	// display is closed.
	XSync(display, False);
	forget_x_errors(display);
	XCloseDisplay(display);
}

XDisplayServer& XDisplayServer::of(DisplayServer& server)
{
	// Throws logic_error when the server is another kind of DisplayServer.
	XDisplayServer* x_server = dynamic_cast<XDisplayServer*>(&server);
	if(!x_server)
		throw std::logic_error("XDisplayServer::of");
	return *x_server;
}

void XDisplayServer::choose_visual()
{
	// Asks for a true-colour, double-buffered window config with 8 bits per colour channel and
	// alpha, a 24-bit depth buffer and an 8-bit stencil buffer; None ends the list.
	static const int attributes[] = {
		GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
		GLX_X_VISUAL_TYPE, GLX_TRUE_COLOR, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
		GLX_ALPHA_SIZE, 8, GLX_DEPTH_SIZE, 24, GLX_STENCIL_SIZE, 8, GLX_DOUBLEBUFFER, True, None};
	XErrorTrap trap(display);
	int error_base, event_base;
	if(glXQueryExtension(display, &error_base, &event_base))
	{
		int count = 0;
		GLXFBConfig* configs = glXChooseFBConfig(display, screen, attributes, &count);
		if(configs && count>0)
		{
			if(XVisualInfo* info = glXGetVisualFromFBConfig(display, configs[0]))
			{
				// glXChooseFBConfig returns the matching configs sorted best first, so the first
				// one is taken.
				fb_config = configs[0];
				visual = info->visual;
				depth = info->depth;
				XFree(info);
			}
		}
		if(configs)
			XFree(configs);
	}
	// When GLX is missing, no config matches or an X error was trapped, the screen's default
	// visual is used and fb_config stays null.
	if(trap.failed() || !visual)
	{
		fb_config = nullptr;
		visual = DefaultVisual(display, screen);
		depth = DefaultDepth(display, screen);
	}
}

std::vector<MonitorInfo> XDisplayServer::list_monitors()
{
	std::vector<MonitorInfo> monitors;
	// Without XRandR the root window's start-up size is the lone monitor and mode, with a rate of
	// 0.
	if(!has_randr)
	{
		MonitorInfo monitor;
		monitor.name = monitor.device = "screen";
		monitor.primary = true;
		monitor.has_current = true;
		monitor.current = {original_width, original_height, 0};
		monitor.modes.push_back(monitor.current);
		monitors.push_back(monitor);
		return monitors;
	}

	XErrorTrap trap(display);
	ScreenResources screen_resources(display);
	trap.check("XRRGetScreenResourcesCurrent");
	// A null resources pointer gives an empty list.
	if(!screen_resources.resources)
		return monitors;
	const XRRScreenResources& resources = *screen_resources.resources;
	const RROutput primary = XRRGetOutputPrimary(display, root);
	bool has_primary = false;
	for(int i = 0; i<resources.noutput; ++i)
	{
		OutputInfo output{XRRGetOutputInfo(display, screen_resources.resources, resources.outputs[i])};
		// Disconnected outputs and outputs whose info cannot be read are left out.
		if(!output || output->connection!=RR_Connected)
			continue;
		MonitorInfo monitor;
		monitor.name = monitor.device = output->name;
		monitor.primary = resources.outputs[i]==primary;
		has_primary |= monitor.primary;
		for(int j = 0; j<output->nmode; ++j)
			if(const XRRModeInfo* mode = find_mode_info(resources, output->modes[j]))
				monitor.modes.push_back({mode->width, mode->height, mode_rate(*mode)});
		// An output without a CRTC is listed with its modes, but has_current stays false.
		if(output->crtc)
		{
			CrtcInfo crtc{XRRGetCrtcInfo(display, screen_resources.resources, output->crtc)};
			const XRRModeInfo* mode = crtc ? find_mode_info(resources, crtc->mode) : nullptr;
			if(mode)
			{
				monitor.has_current = true;
				monitor.current = {mode->width, mode->height, mode_rate(*mode)};
			}
		}
		monitors.push_back(monitor);
	}
	// When no listed output is the primary, the first monitor is marked primary, so a non-empty
	// list always has one.
	if(!has_primary && !monitors.empty())
		monitors.front().primary = true;
	trap.check("XRRGetOutputInfo");
	return monitors;
}

bool XDisplayServer::set_mode(const std::string& device, unsigned width, unsigned height, unsigned rate)
{
	// Without XRandR only the start-up size is accepted and nothing changes; the rate is not
	// looked at.
	if(!has_randr)
		return width==original_width && height==original_height;

	XErrorTrap trap(display);
	ScreenResources screen_resources(display);
	XRRScreenResources* resources = screen_resources.resources;
	for(int i = 0; resources && i<resources->noutput; ++i)
	{
		OutputInfo output{XRRGetOutputInfo(display, resources, resources->outputs[i])};
		// device is matched against the output name that list_monitors reports; an output without
		// a CRTC cannot be switched.
		if(!output || output->name!=device || !output->crtc)
			continue;
		CrtcInfo crtc{XRRGetCrtcInfo(display, resources, output->crtc)};
		const XRRModeInfo* mode = crtc ? closest_mode(*resources, *output.value, *crtc.value, width, height, rate) : nullptr;
		// No mode of that size on the output, or unreadable CRTC info, fails the call.
		if(!mode)
			return false;
		unsigned screen_width, screen_height;
		if(!screen_size_for(*resources, *crtc.value, output->crtc, *mode, screen_width, screen_height))
			return false;
		// A trapped X error counts as failure even when the switch itself reported success.
		return switch_crtc(resources, output->crtc, *crtc.value, *mode, screen_width, screen_height) && !trap.failed();
	}
	// An unknown device name, or resources that could not be read, ends here.
	return false;
}

// The screen holds every monitor with the new mode, and never shrinks below
// its first size. False when the server cannot make it that large.
bool XDisplayServer::screen_size_for(XRRScreenResources& resources, const XRRCrtcInfo& crtc, RRCrtc crtc_id,
	const XRRModeInfo& mode, unsigned& width, unsigned& height)
{
	// A CRTC turned by 90 or 270 degrees spans the mode's height across and its width down.
	const bool turned = crtc.rotation&(RR_Rotate_90|RR_Rotate_270);
	// Example: a CRTC at (1920, 0) switching to a 1280x1024 mode on a 1920x1080 start-up screen
	// gives width max(1920, 3200) = 3200 and height max(1080, 1024) = 1080.
	width = std::max(original_width, crtc.x+(turned ? mode.height : mode.width));
	height = std::max(original_height, crtc.y+(turned ? mode.width : mode.height));
	for(int i = 0; i<resources.ncrtc; ++i)
		if(resources.crtcs[i]!=crtc_id)
		{
			CrtcInfo other{XRRGetCrtcInfo(display, &resources, resources.crtcs[i])};
			// Every other CRTC that has a mode must stay on the screen, so its extent is included;
			// a CRTC with mode 0 is off and ignored.
			if(other && other->mode)
			{
				width = std::max(width, other->x+other->width);
				height = std::max(height, other->y+other->height);
			}
		}
	int least_width, least_height, most_width, most_height;
	XRRGetScreenSizeRange(display, root, &least_width, &least_height, &most_width, &most_height);
	return width<=static_cast<unsigned>(most_width) && height<=static_cast<unsigned>(most_height);
}

// A CRTC must fit in the screen at every step: the screen grows before the
// switch and shrinks after it.
bool XDisplayServer::switch_crtc(XRRScreenResources* resources, RRCrtc crtc_id, const XRRCrtcInfo& crtc,
	const XRRModeInfo& mode, unsigned screen_width, unsigned screen_height)
{
	unsigned old_width, old_height;
	get_size(display, root, old_width, old_height);
	// The physical size is scaled from the start-up size in proportion to the pixels; e.g. 520 mm
	// for 1920 pixels resized to 3200 gives 520*3200/1920 = 866 mm.
	const int width_mm = DisplayWidthMM(display, screen);
	const int height_mm = DisplayHeightMM(display, screen);
	auto resize_screen = [&](unsigned w, unsigned h) {
		XRRSetScreenSize(display, root, w, h, width_mm*w/original_width, height_mm*h/original_height);
	};
	// The first resize takes the larger of old and new in each dimension, so neither the current
	// layout nor the new mode lies outside the screen during the switch.
	if(screen_width>old_width || screen_height>old_height)
		resize_screen(std::max(screen_width, old_width), std::max(screen_height, old_height));
	// The CRTC keeps its position, rotation and outputs; only the mode changes.
	const Status status = XRRSetCrtcConfig(display, resources, crtc_id, CurrentTime, crtc.x, crtc.y, mode.id,
		crtc.rotation, crtc.outputs, crtc.noutput);
	if(status!=RRSetConfigSuccess)
		return false;
	// The second resize sets the exact size, shrinking any dimension that the first step kept at
	// its old size.
	if(screen_width!=old_width || screen_height!=old_height)
		resize_screen(screen_width, screen_height);
	return true;
}

bool XDisplayServer::next_message(NativeMessage& message)
{
	// An event for an unknown window or of an unhandled type yields no message, so several events
	// may be read; false comes back as soon as none is pending, without blocking.
	while(messages.empty())
	{
		throw_pending_x_error(display);
		if(!XPending(display))
			return false;
		XEvent event;
		XNextEvent(display, &event);
		translate(event);
	}
	// Messages come out in the order translate queued them.
	message = messages.front();
	messages.pop_front();
	return true;
}

void XDisplayServer::default_message(const NativeMessage& message)
{
	// Over the client area the default cursor comes back.
	if(message.msg!=WM_SETCURSOR || (message.lparam&0xFFFF)!=HTCLIENT)
		return;
	// XUndefineCursor makes the window use its parent's cursor again, undoing hide_cursor.
	auto i = windows.find(message.window);
	if(i!=windows.end() && i->second.cursor_hidden)
	{
		XUndefineCursor(display, i->first);
		i->second.cursor_hidden = false;
	}
}

WindowHandle XDisplayServer::create_window(const WindowStyle& style, const WindowFrame& frame, std::string& error)
{
	XErrorTrap trap(display);
	XSetWindowAttributes attributes = {};
	// Each window gets its own colormap for the chosen visual, which may differ from the root's;
	// it is freed together with the window.
	attributes.colormap = XCreateColormap(display, root, visual, AllocNone);
	attributes.event_mask = window_events;
	// Without frame.move the window starts at (0, 0) and no position hint is written.
	const ::Window window = XCreateWindow(display, root, frame.move ? frame.x : 0, frame.move ? frame.y : 0,
		frame.width, frame.height, 0, depth, InputOutput, visual, CWColormap|CWBorderPixel|CWEventMask, &attributes);
	// A writable buffer, because XClassHint holds non-const char pointers.
	char class_name[] = "vyngui";
	XClassHint class_hint = {class_name, class_name};
	XSetClassHint(display, window, &class_hint);
	// With WM_DELETE_WINDOW registered, a close request from the window manager arrives as a
	// ClientMessage, which translate turns into WM_CLOSE.
	XSetWMProtocols(display, window, &wm_delete_window, 1);
	WindowRecord record;
	record.style = style;
	record.colormap = attributes.colormap;
	record.width = frame.width;
	record.height = frame.height;
	// Style and size hints are written before the first map, since the window manager reads them
	// when the window is mapped.
	write_style(window, record);
	write_size_hints(window, record, &frame);
	write_title(window, "Window");
	// Any X error from the calls above destroys the window and colormap and returns 0 with the
	// error text; the record is stored only on success.
	if(trap.failed())
	{
		error = trap.error_text();
		XDestroyWindow(display, window);
		XFreeColormap(display, attributes.colormap);
		return 0;
	}
	windows[window] = record;
	return window;
}

// An unknown handle throws logic_error before any X call is made for it.
XDisplayServer::WindowRecord& XDisplayServer::record(WindowHandle window)
{
	auto i = windows.find(window);
	if(i==windows.end())
		throw std::logic_error("XDisplayServer: unknown window");
	return i->second;
}

void XDisplayServer::destroy_window(WindowHandle window)
{
	XErrorTrap trap(display);
	Colormap colormap = record(window).colormap;
	// The record and the queued messages of the window are dropped first; X events still on their
	// way for it are then discarded by translate, so next_message hands out nothing for a
	// destroyed window.
	windows.erase(window);
	std::erase_if(messages, [window](const NativeMessage& message) { return message.window==window; });
	XDestroyWindow(display, window);
	XFreeColormap(display, colormap);
	trap.check("XDestroyWindow");
}

void XDisplayServer::show_window(WindowHandle window)
{
	WindowRecord& window_record = record(window);
	bool was_unmapped;
	{
		XErrorTrap trap(display);
		XWindowAttributes attributes;
		// The map state is read before XMapRaised, since afterwards the window may already be
		// mapped.
		XGetWindowAttributes(display, window, &attributes);
		XMapRaised(display, window);
		trap.check("XMapRaised");
		was_unmapped = attributes.map_state==IsUnmapped;
	}
	// A window that was unmapped is focused at once when wait_until_mapped returns true, otherwise
	// later by the MapNotify case of translate through focus_on_map; an already mapped window is
	// focused at once.
	window_record.focus_on_map = was_unmapped && !wait_until_mapped(display, window);
	if(!window_record.focus_on_map)
		take_focus(window);
}

// A window manager may refuse the focus; the window is shown all the same.
void XDisplayServer::take_focus(::Window window)
{
	// No check follows, so a failed XSetInputFocus is not reported.
	XErrorTrap trap(display);
	XSetInputFocus(display, window, RevertToParent, CurrentTime);
}

void XDisplayServer::hide_window(WindowHandle window)
{
	// Stops a MapNotify still on its way from taking the focus for a window being hidden.
	record(window).focus_on_map = false;
	XErrorTrap trap(display);
	// XWithdrawWindow unmaps the window and tells the window manager it is withdrawn.
	XWithdrawWindow(display, window, screen);
	trap.check("XUnmapWindow");
}

void XDisplayServer::set_window_style(WindowHandle window, const WindowStyle& style)
{
	WindowRecord& window_record = record(window);
	window_record.style = style;
	XErrorTrap trap(display);
	write_style(window, window_record);
	// The size hints depend on the style, so they are written again, without a position.
	write_size_hints(window, window_record, nullptr);
	trap.check("XChangeProperty");
}

// A fullscreen window has no decorations and asks the window manager to
// cover its monitor; both are read when the window is mapped.
void XDisplayServer::write_style(::Window window, const WindowRecord& record)
{
	struct
	{
		unsigned long flags, functions, decorations;
		long input_mode;
		unsigned long status;
	} motif_hints = {2, 0, record.style.fullscreen ? 0ul : 1ul, 0, 0};
	XChangeProperty(display, window, motif_wm_hints, motif_wm_hints, 32, PropModeReplace,
		reinterpret_cast<unsigned char*>(&motif_hints), 5);
	if(record.style.fullscreen)
		XChangeProperty(display, window, net_wm_state, XA_ATOM, 32, PropModeReplace,
			reinterpret_cast<const unsigned char*>(&net_wm_state_fullscreen), 1);
	else
		XDeleteProperty(display, window, net_wm_state);
}

// A window without a sizing frame has its size as both least and most.
void XDisplayServer::write_size_hints(::Window window, const WindowRecord& record, const WindowFrame* frame)
{
	// XAllocSizeHints returns zeroed hints, so flags start empty and only the parts set below take
	// effect.
	XSizeHints* hints = XAllocSizeHints();
	if(frame && frame->move)
	{
		hints->flags |= USPosition|PPosition;
		hints->x = frame->x;
		hints->y = frame->y;
	}
	// Fullscreen windows get no size limits, so the window manager can stretch them over the
	// monitor.
	if(!record.style.resizable && !record.style.fullscreen)
	{
		hints->flags |= PMinSize|PMaxSize;
		hints->min_width = hints->max_width = record.width;
		hints->min_height = hints->max_height = record.height;
	}
	XSetWMNormalHints(display, window, hints);
	XFree(hints);
}

void XDisplayServer::place_window(WindowHandle window, const WindowFrame& frame)
{
	WindowRecord& window_record = record(window);
	// The record's size is updated before the hints are written, since a fixed-size window's
	// limits come from it.
	window_record.width = frame.width;
	window_record.height = frame.height;
	XErrorTrap trap(display);
	write_size_hints(window, window_record, &frame);
	if(frame.move)
		XMoveResizeWindow(display, window, frame.x, frame.y, frame.width, frame.height);
	else
		XResizeWindow(display, window, frame.width, frame.height);
	trap.check("XConfigureWindow");
}

void XDisplayServer::set_window_title(WindowHandle window, const std::string& title)
{
	XErrorTrap trap(display);
	write_title(window, title);
	trap.check("XStoreName");
}

void XDisplayServer::write_title(::Window window, const std::string& title)
{
	// Both WM_NAME and the UTF-8 _NET_WM_NAME are set, so a window manager reading either one
	// shows the title.
	XStoreName(display, window, title.c_str());
	XChangeProperty(display, window, net_wm_name, utf8_string, 8, PropModeReplace,
		reinterpret_cast<const unsigned char*>(title.data()), title.size());
}

void XDisplayServer::hide_cursor(WindowHandle window)
{
	WindowRecord& window_record = record(window);
	XErrorTrap trap(display);
	// The blank cursor is made once and shared by all windows; the destructor frees it.
	if(!blank_cursor)
	{
		// A 1x1 bitmap with its bit clear serves as both source and mask, so the cursor shows no
		// pixel.
		const char nothing = 0;
		Pixmap pixmap = XCreateBitmapFromData(display, root, &nothing, 1, 1);
		XColor black = {};
		blank_cursor = XCreatePixmapCursor(display, pixmap, pixmap, &black, &black, 0, 0);
		XFreePixmap(display, pixmap);
	}
	XDefineCursor(display, window, blank_cursor);
	window_record.cursor_hidden = true;
	trap.check("XDefineCursor");
}

UpdateRect XDisplayServer::take_update_rect(WindowHandle window)
{
	WindowRecord& window_record = record(window);
	// The damage is handed out once: later calls get an empty rect until new Expose events arrive.
	UpdateRect rect = window_record.damaged ? window_record.damage : UpdateRect();
	window_record.damaged = false;
	return rect;
}

void XDisplayServer::post(::Window window, unsigned msg, unsigned long wparam, long lparam)
{
	messages.push_back({window, msg, wparam, lparam, 0});
}

void XDisplayServer::translate(XEvent& event)
{
	// Events of windows not created here, including ones for windows already destroyed, are
	// dropped.
	auto i = windows.find(event.xany.window);
	if(i==windows.end())
		return;
	const ::Window window = i->first;
	WindowRecord& window_record = i->second;
	switch(event.type)
	{
	case KeyPress:
	case KeyRelease:
		translate_key(window, window_record, event.xkey);
		break;
	case ButtonPress:
	case ButtonRelease:
		translate_button(window, event.xbutton);
		break;
	case MotionNotify:
		// Each move first posts WM_SETCURSOR with HTCLIENT in the low word and the mouse message
		// in the high word; passed on to default_message it brings a hidden cursor back.
		post(window, WM_SETCURSOR, window, pack(HTCLIENT, WM_MOUSEMOVE));
		post(window, WM_MOUSEMOVE, mouse_keys(event.xmotion.state), pack(event.xmotion.x, event.xmotion.y));
		break;
	case EnterNotify:
		post(window, WM_SETCURSOR, window, pack(HTCLIENT, WM_MOUSEMOVE));
		post(window, WM_MOUSEMOVE, mouse_keys(event.xcrossing.state), pack(event.xcrossing.x, event.xcrossing.y));
		break;
	case LeaveNotify:
		// Leaving posts only HTNOWHERE, which default_message ignores.
		post(window, WM_SETCURSOR, window, pack(HTNOWHERE, WM_MOUSEMOVE));
		break;
	case FocusIn:
		if(is_focus_change(event.xfocus))
			post(window, WM_SETFOCUS, 0, 0);
		break;
	case FocusOut:
		if(is_focus_change(event.xfocus))
			post(window, WM_KILLFOCUS, 0, 0);
		break;
	case Expose:
		add_damage(window_record, event.xexpose);
		// Expose events come in runs whose count falls to 0; every area is merged into the damage,
		// and only the last event of a run posts WM_PAINT.
		if(event.xexpose.count==0)
			post(window, WM_PAINT, 0, 0);
		break;
	case ConfigureNotify:
		translate_configure(window, window_record, event.xconfigure);
		break;
	case MapNotify:
		// A focus deferred by show_window is taken once the window is mapped, and the flag is
		// cleared either way.
		if(window_record.focus_on_map)
			take_focus(window);
		window_record.focus_on_map = false;
		break;
	case ClientMessage:
		// Only a WM_DELETE_WINDOW request under WM_PROTOCOLS becomes WM_CLOSE; other client
		// messages are dropped.
		if(event.xclient.message_type==wm_protocols && event.xclient.format==32
			&& static_cast<Atom>(event.xclient.data.l[0])==wm_delete_window)
			post(window, WM_CLOSE, 0, 0);
		break;
	}
}

KeySym XDisplayServer::lookup_keysym(const XKeyEvent& key) const
{
	// Group 0, level 0 is the unshifted keysym, so the virtual key does not depend on Shift.
	KeySym keysym = XkbKeycodeToKeysym(display, key.keycode, 0, 0);
	// With Num Lock on, the keypad gives its digits.
	if(key.state&numlock_mask)
	{
		// Level 1 replaces it only when that is a keypad keysym, so keys outside the keypad keep
		// level 0.
		const KeySym shifted = XkbKeycodeToKeysym(display, key.keycode, 0, 1);
		if(IsKeypadKey(shifted))
			keysym = shifted;
	}
	return keysym;
}

// With Alt held, keys and characters are system keys.
void XDisplayServer::translate_key(::Window window, WindowRecord& window_record, XKeyEvent& key)
{
	const KeyCodes codes = keysym_codes(lookup_keysym(key));
	// Alt counts as held when Mod1 is set in the state or the key itself maps to VK_MENU, so the
	// press of Alt is already a system key.
	const bool alt = (key.state&Mod1Mask) || codes.virtual_key==VK_MENU;
	const bool press = key.type==KeyPress;
	// Repeat count 1 in bits 0-15 and the scan code in bits 16-23; e.g. scan code 0x1E pressed
	// without Alt and not held before gives 0x001E0001.
	long lparam = 1 | static_cast<long>(codes.scan_code)<<16;
	if(codes.extended)
		lparam |= KEY_EXTENDED;
	if(alt)
		lparam |= KEY_ALT_DOWN;
	// keys_down is indexed by the low 8 bits of the X keycode.
	const unsigned keycode = key.keycode&0xFF;
	// A release always reports the key as down before; a press does so only when keys_down shows
	// it held, which marks the repeated presses of a held key.
	if(!press)
		lparam |= KEY_WAS_DOWN|KEY_RELEASED;
	else if(window_record.keys_down[keycode])
		lparam |= KEY_WAS_DOWN;
	// Stored after the flags are built, so the test above sees the state from before this event.
	window_record.keys_down[keycode] = press;

	if(!press)
	{
		post(window, alt ? WM_SYSKEYUP : WM_KEYUP, codes.virtual_key, lparam);
		return;
	}
	post(window, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, codes.virtual_key, lparam);
	char text[32];
	// XLookupString gives up to 32 bytes of text for the event; each byte is posted as its own
	// character message after the key-down, with the same lparam.
	const int length = XLookupString(&key, text, sizeof text, nullptr, nullptr);
	for(int i = 0; i<length; ++i)
		post(window, alt ? WM_SYSCHAR : WM_CHAR, static_cast<unsigned char>(text[i]), lparam);
}

void XDisplayServer::translate_button(::Window window, const XButtonEvent& button)
{
	const bool press = button.type==ButtonPress;
	unsigned keys = mouse_keys(button.state);
	const long position = pack(button.x, button.y);
	// The state is the one before the event; the message tells the one after.
	auto post_button = [&](unsigned flag, unsigned down, unsigned up) {
		// Example: pressing the left button with nothing held gives keys MK_LBUTTON on
		// WM_LBUTTONDOWN; releasing it clears the flag again for WM_LBUTTONUP.
		keys = press ? keys|flag : keys&~flag;
		post(window, press ? down : up, keys, position);
	};
	auto post_wheel = [&](unsigned msg, int delta) {
		// X reports each wheel notch as a press and a release; only the press posts, with the
		// delta in the high word of wparam and the root position in lparam. Example: one notch of
		// button 4 with Shift gives wparam 0x00780004, and button 5 gives 0xFF88 in the high word.
		if(press)
			post(window, msg, static_cast<unsigned long>(delta&0xFFFF)<<16 | keys, pack(button.x_root, button.y_root));
	};
	switch(button.button)
	{
	case Button1: post_button(MK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP); break;
	case Button2: post_button(MK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP); break;
	case Button3: post_button(MK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP); break;
	case Button4: post_wheel(WM_MOUSEWHEEL, WHEEL_DELTA); break;
	case Button5: post_wheel(WM_MOUSEWHEEL, -WHEEL_DELTA); break;
	// Buttons 6 and 7, the horizontal wheel, give negative and positive deltas.
	case 6: post_wheel(WM_MOUSEHWHEEL, -WHEEL_DELTA); break;
	case 7: post_wheel(WM_MOUSEHWHEEL, WHEEL_DELTA); break;
	}
}

// The position on the desktop: a window manager's frame holds the window at
// coordinates of its own, so real events are translated to the root window.
void XDisplayServer::translate_configure(::Window window, WindowRecord& window_record, const XConfigureEvent& configure)
{
	int x = configure.x;
	int y = configure.y;
	// A synthetic ConfigureNotify already carries root coordinates; a real one is relative to the
	// parent, which may be a window manager's frame, so the window's origin is translated to the
	// root.
	if(!configure.send_event)
	{
		XErrorTrap trap(display);
		int root_x, root_y;
		::Window child;
		// When translation fails the event's own coordinates are kept.
		if(XTranslateCoordinates(display, window, root, 0, 0, &root_x, &root_y, &child) && !trap.failed())
		{
			x = root_x;
			y = root_y;
		}
	}
	const unsigned width = configure.width;
	const unsigned height = configure.height;
	// WM_MOVE and WM_SIZE are posted on the first ConfigureNotify and afterwards only when the
	// value changed, so a restack or a repeated event posts nothing.
	if(!window_record.reported || x!=window_record.reported_x || y!=window_record.reported_y)
		post(window, WM_MOVE, 0, pack(x, y));
	if(!window_record.reported || width!=window_record.reported_width || height!=window_record.reported_height)
		post(window, WM_SIZE, 0, pack(width, height));
	window_record.reported = true;
	window_record.reported_x = x;
	window_record.reported_y = y;
	window_record.reported_width = width;
	window_record.reported_height = height;
}

void XDisplayServer::add_damage(WindowRecord& window_record, const XExposeEvent& expose)
{
	// The right and bottom edges lie just past the area; e.g. x 10, y 20, width 100 and height 50
	// give {10, 20, 110, 70}.
	const UpdateRect area = {expose.x, expose.y, expose.x+expose.width, expose.y+expose.height};
	UpdateRect& damage = window_record.damage;
	// The first area since the last take_update_rect replaces the old damage; later ones grow it
	// to the bounding box of both.
	if(!window_record.damaged)
		damage = area;
	else
		damage = {std::min(damage.left, area.left), std::min(damage.top, area.top),
			std::max(damage.right, area.right), std::max(damage.bottom, area.bottom)};
	window_record.damaged = true;
}

// The constructor throws runtime_error when no display can be opened.
std::unique_ptr<DisplayServer> open_display_server()
{
	return std::make_unique<XDisplayServer>();
}

} // namespace Vyn::Platform
