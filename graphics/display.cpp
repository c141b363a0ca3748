// Monitor and mode enumeration, mode switches, the window registry and the message pump.
#include "graphics/display.h"

#include <cmath>
#include <stdexcept>

#include "graphics/detail/display_private.h"
#include "graphics/detail/window_private.h"
#include "graphics/error_dialog.h"
#include "graphics/window.h"

namespace Vyn::Graphics {

// Wraps a platform display server. Construction installs the error dialog, opens a server unless
// one is given, and enumerates the monitors and their modes. Mode searches and switches then work
// on those lists. Windows register by native handle, so that tick can pump every pending message,
// hand each one to its window's event handler, and report a change of focus as a display-level
// signal.
Display::Display():
	Display(nullptr)
{ }

Display::Display(std::unique_ptr<Platform::DisplayServer> server):
	priv(std::make_unique<Private>())
{
	ErrorDialog::install();
	priv->server = server ? std::move(server) : Platform::open_display_server();
	enumerate();
}

Display::~Display() = default;

void Display::enumerate()
{
	for(const Platform::MonitorInfo& info: priv->server->list_monitors())
	{
		Monitor& monitor = monitors.emplace_back();
		// This index matches the entry's position in device_names, which set_mode uses to address
		// the monitor.
		monitor.index = monitors.size()-1;
		monitor.name = info.name;
		monitor.desktop_settings.rotation = info.rotation;
		priv->device_names.push_back(info.device);
		if(info.primary)
			primary_monitor = &monitor;
		for(const Platform::DisplayModeInfo& listed: info.modes)
		{
			VideoMode mode(listed.width, listed.height);
			// This is the position the mode takes in modes if it is added.
			mode.index = modes.size();
			mode.monitor = &monitor;
			mode.rate = listed.rate;
			// The system may list a size and rate once per colour depth.
			if(find_mode(mode, 0.5f))
				continue;
			const VideoMode& added = modes.emplace_back(mode);
			monitor.video_modes.push_back(&added);
			// The desktop mode is the listed mode that matches the current one in size and rate.
			// When none matches, it stays null, and get_desktop_mode throws for a primary monitor
			// in that state.
			if(info.has_current && info.current.width==added.width && info.current.height==added.height
				&& info.current.rate==added.rate)
				monitor.desktop_settings.mode = &added;
		}
		// Current settings start equal to the desktop settings, so a search without a rate first
		// prefers the desktop rate.
		monitor.current_settings = monitor.desktop_settings;
	}
}

const VideoMode& Display::get_desktop_mode() const
{
	if(!primary_monitor || !primary_monitor->desktop_settings.mode)
		throw std::logic_error("no desktop mode");
	return *primary_monitor->desktop_settings.mode;
}

const VideoMode* Display::find_mode(const VideoMode& request, float rate_tolerance) const
{
	const VideoMode* best = nullptr;
	float best_distance = 0;
	for(const VideoMode& mode: modes)
	{
		if(mode.width!=request.width || mode.height!=request.height)
			continue;
		if(request.monitor && mode.monitor!=request.monitor)
			continue;
		float target_rate = request.rate;
		if(request.rate)
		{
			// A requested 60 with a tolerance of 0.5 accepts rates from 59.5 to 60.5; among those,
			// the nearest rate wins, and the first one found wins on ties.
			if(mode.rate<request.rate-rate_tolerance || mode.rate>request.rate+rate_tolerance)
				continue;
		}
		else
		{
			const Monitor* monitor = request.monitor ? request.monitor : mode.monitor;
			const VideoMode* current = monitor ? monitor->current_settings.mode : nullptr;
			// Without a requested rate, the mode nearest the monitor's current rate wins: with a
			// current 60 and candidates 59.94 and 75, 59.94 is chosen.
			target_rate = current ? current->rate : 0;
		}
		const float distance = std::fabs(mode.rate-target_rate);
		if(!best || distance<best_distance)
		{
			best = &mode;
			best_distance = distance;
		}
	}
	return best;
}

const VideoMode* Display::find_mode(unsigned width, unsigned height) const
{
	return find_mode(VideoMode(width, height), 0.5f);
}

void Display::set_mode(const VideoMode& request, bool)
{
	const VideoMode* mode = find_mode(request, 0.5f);
	if(!mode)
		throw unsupported_video_mode(request);
	// A request without a rate lets the system pick the frequency.
	const unsigned rate = request.rate ? static_cast<unsigned>(mode->rate) : 0;
	// device_names is indexed by the monitor index assigned in enumerate.
	if(!priv->server->set_mode(priv->device_names[mode->monitor->index], mode->width, mode->height, rate))
		throw unsupported_video_mode(request);
	// The new mode is recorded only after the server has accepted the switch.
	monitor_of(*mode).current_settings.mode = mode;
}

void Display::restore_mode()
{
	// Each desktop mode is requested with its own rate, and a failed switch throws and leaves the
	// remaining monitors unchanged.
	for(const Monitor& monitor: monitors)
		if(monitor.desktop_settings.mode)
			set_mode(*monitor.desktop_settings.mode, false);
}

Monitor& Display::monitor_of(const VideoMode& mode)
{
	for(Monitor& monitor: monitors)
		if(&monitor==mode.monitor)
			return monitor;
	throw std::logic_error("Display::monitor_of");
}

void Display::add_window(Window& window)
{
	priv->windows[window.get_private().handle] = &window;
	// Focus is tracked from the window's own signals; tick compares the focus before and after
	// dispatching.
	window.signal_got_focus.connect([this, &window] { focus_window = &window; });
	window.signal_lost_focus.connect([this] { focus_window = nullptr; });
}

void Display::remove_window(Window& window)
{
	priv->windows.erase(window.get_private().handle);
	if(focus_window==&window)
		focus_window = nullptr;
}

void Display::tick()
{
	// Only a change between no focus and some focus over the whole batch is signalled, so moving
	// focus from one window to another emits nothing.
	const Window* focus_before = focus_window;
	while(dispatch_message())
		;
	if(focus_before && !focus_window)
		signal_lost_focus.emit();
	else if(!focus_before && focus_window)
		signal_got_focus.emit();
}

// Messages of windows that are not (or no longer) registered get the
// server's default handling.
bool Display::dispatch_message()
{
	Platform::NativeMessage message;
	if(!priv->server->next_message(message))
		return false;
	auto i = priv->windows.find(message.window);
	// A message for an unregistered window, or one whose handler returns false, goes to the
	// server's default processing.
	if(i==priv->windows.end() || !i->second->event({message.msg, message.wparam, message.lparam, message.extra}))
		priv->server->default_message(message);
	return true;
}

} // namespace Vyn::Graphics
