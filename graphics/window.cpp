// Window creation, presentation and the handling of its messages.
#include "graphics/window.h"

#include <stdexcept>

#include "core/application.h"
#include "core/system_error.h"
#include "graphics/detail/display_private.h"
#include "graphics/detail/window_private.h"
#include "graphics/display.h"
#include "platform/native_messages.h"

namespace Vyn::Graphics {

namespace {

// Builds options from the three arguments; every other field keeps its WindowOptions default, so
// such a window is not resizable and its position is left to the system.
WindowOptions sized(unsigned width, unsigned height, bool fullscreen)
{
	WindowOptions options;
	options.width = width;
	options.height = height;
	options.fullscreen = fullscreen;
	return options;
}

Platform::WindowStyle style_of(const WindowOptions& options)
{
	return {options.fullscreen, options.resizable};
}

// The cast to short sign-extends the low 16 bits, so positions left of or above the desktop origin
// stay negative: a low word of 0xFFF6 gives -10.
int low_word_signed(long value)
{
	return static_cast<short>(value&0xFFFF);
}

int high_word_signed(long value)
{
	return static_cast<short>((value>>16)&0xFFFF);
}

// Sizes are never negative, so no sign extension: an lparam of 0x01E00280 gives 640 here and 480
// from high_word.
unsigned low_word(long value)
{
	return value&0xFFFF;
}

unsigned high_word(long value)
{
	return (value>>16)&0xFFFF;
}

} // namespace

Window::Window(Display& d, unsigned width, unsigned height, bool fullscreen):
	Window(d, sized(width, height, fullscreen))
{ }

Window::Window(Display& d, const WindowOptions& o):
	display(d),
	options(o),
	priv(std::make_unique<Private>())
{
	// The native window must exist before the display learns of the window; if creation throws,
	// nothing has been registered yet.
	platform_init();
	display.add_window(*this);
	// A throwing constructor runs no destructor, so a failure while setting the title must
	// unregister the window and destroy the native handle itself before rethrowing.
	try
	{
		// An empty application name leaves the title the window was created with.
		if(!Application::get_name().empty())
			set_title(Application::get_name());
	}
	catch(...)
	{
		display.remove_window(*this);
		display.get_private().server->destroy_window(priv->handle);
		throw;
	}
}

// Nothing may escape: a failure to destroy or to restore leaves the window
// or the mode behind.
Window::~Window()
{
	Platform::DisplayServer& server = *display.get_private().server;
	try
	{
		if(priv->handle)
			server.destroy_window(priv->handle);
	}
	catch(const std::exception&)
	{ }
	display.remove_window(*this);
	try
	{
		// Only a visible fullscreen window has switched the mode, so only then is there a mode to
		// restore.
		if(options.fullscreen && visible)
			display.restore_mode();
	}
	catch(const std::exception&)
	{ }
}

void Window::platform_init()
{
	Platform::WindowFrame frame;
	frame.x = options.x;
	frame.y = options.y;
	frame.move = options.user_position;
	frame.width = options.width;
	frame.height = options.height;
	std::string error;
	// On failure the server fills error, and its text becomes part of the thrown system_error.
	priv->handle = display.get_private().server->create_window(style_of(options), frame, error);
	if(!priv->handle)
		throw system_error("CreateWindowEx", error);
	// A new window starts with the cursor counted outside the client area and shown, so nothing is
	// hidden until WM_SETCURSOR reports the client area.
	priv->cursor_in_client = false;
	priv->cursor_visible = true;
}

void Window::set_title(const std::string& title)
{
	display.get_private().server->set_window_title(priv->handle, title);
}

void Window::show()
{
	display.get_private().server->show_window(priv->handle);
	// visible is set before the mode switch, so if set_fullscreen_mode throws, the window still
	// counts as visible and hide or the destructor restores the mode.
	visible = true;
	if(options.fullscreen)
	{
		set_fullscreen_mode();
		warp_pointer(options.width/2, options.height/2);
	}
}

void Window::hide()
{
	display.get_private().server->hide_window(priv->handle);
	visible = false;
	if(options.fullscreen)
		display.restore_mode();
}

void Window::set_fullscreen_mode()
{
	// The monitor chosen here is stored in the options, so later mode switches reuse it.
	if(!options.fullscreen_monitor)
		options.fullscreen_monitor = display.get_desktop_mode().monitor;
	VideoMode mode(options.width, options.height);
	mode.monitor = options.fullscreen_monitor;
	mode.rotation = options.fullscreen_monitor->desktop_settings.rotation;
	// For rotation values 2 and 3 the mode's width and height are swapped: 1280 by 720 is
	// requested as 720 by 1280.
	if(mode.rotation==2 || mode.rotation==3)
		std::swap(mode.width, mode.height);
	display.set_mode(mode, options.fullscreen_exclusive);
}

void Window::reconfigure(const WindowOptions& new_options)
{
	// Compared before the options are overwritten, since afterwards both sides would be equal.
	const bool fullscreen_changes = new_options.fullscreen!=options.fullscreen;
	options = new_options;
	if(visible)
	{
		if(options.fullscreen)
			set_fullscreen_mode();
		else if(fullscreen_changes)
			display.restore_mode();
	}
	apply_style(fullscreen_changes);
}

// A visible window is hidden while its style changes, and hide and show act
// on the new options: a switch to fullscreen sets the mode, restores it and
// sets it again.
void Window::apply_style(bool style_changes)
{
	Platform::DisplayServer& server = *display.get_private().server;
	if(style_changes)
	{
		const bool was_visible = visible;
		if(was_visible)
			hide();
		server.set_window_style(priv->handle, style_of(options));
		if(was_visible)
			show();
	}
	Platform::WindowFrame frame;
	frame.width = options.width;
	frame.height = options.height;
	// A fullscreen window is always moved; a windowed one is moved only when user_position asks,
	// otherwise only its size is set.
	if(options.fullscreen)
		frame.move = true;
	else if(options.user_position)
	{
		frame.x = options.x;
		frame.y = options.y;
		frame.move = true;
	}
	server.place_window(priv->handle, frame);
}

void Window::show_cursor(bool cursor_visible)
{
	priv->cursor_visible = cursor_visible;
	// Hiding takes effect at once only while the cursor is over the client area; otherwise, and
	// for showing again, the next WM_SETCURSOR decides.
	if(priv->cursor_in_client && !cursor_visible)
		display.get_private().server->hide_cursor(priv->handle);
}

void Window::warp_pointer(int, int)
{ }

void Window::set_keyboard_autorepeat(bool autorepeat)
{
	keyboard_autorepeat = autorepeat;
}

void Window::set_touch_input(bool touch)
{
	touch_input = touch;
	// The flag is set first and cleared again when the server lacks touch support, so a failed
	// call leaves touch input off.
	if(!display.get_private().server->has_touch_support())
	{
		touch_input = false;
		throw std::runtime_error("no touch support");
	}
}

bool Window::event(const Event& ev)
{
	using namespace Platform;
	switch(ev.msg)
	{
	case WM_MOVE:
		options.x = low_word_signed(ev.lparam);
		options.y = high_word_signed(ev.lparam);
		signal_move.emit(options.x, options.y);
		return true;
	case WM_SIZE:
		options.width = low_word(ev.lparam);
		options.height = high_word(ev.lparam);
		signal_resize.emit(options.width, options.height);
		return true;
	case WM_SETFOCUS:
		signal_got_focus.emit();
		return true;
	case WM_KILLFOCUS:
		signal_lost_focus.emit();
		return true;
	case WM_PAINT:
	{
		const UpdateRect rect = display.get_private().server->take_update_rect(priv->handle);
		// Width and height come from the rectangle's edges: left 10, top 20, right 110, bottom 70
		// gives an area of 100 by 50 at 10, 20.
		signal_expose.emit(rect.left, rect.top, rect.right-rect.left, rect.bottom-rect.top, ev);
		return true;
	}
	case WM_CLOSE:
		signal_close.emit();
		return true;
	case WM_KEYDOWN:
	case WM_KEYUP:
	case WM_CHAR:
	case WM_MOUSEMOVE:
	case WM_LBUTTONDOWN:
	case WM_LBUTTONUP:
	case WM_RBUTTONDOWN:
	case WM_RBUTTONUP:
	case WM_MBUTTONDOWN:
	case WM_MBUTTONUP:
	case WM_MOUSEWHEEL:
	case WM_TOUCH:
		signal_input_event.emit(ev);
		return true;
	case WM_SETCURSOR:
		// The low word of lparam tells where the cursor is; only the client area counts. While the
		// cursor is hidden there it is hidden again and the message is handled; otherwise false
		// leaves it unhandled.
		priv->cursor_in_client = low_word(ev.lparam)==HTCLIENT;
		if(priv->cursor_in_client && !priv->cursor_visible)
		{
			display.get_private().server->hide_cursor(priv->handle);
			return true;
		}
		return false;
	default:
		return false;
	}
}

} // namespace Vyn::Graphics
