// The desktop: monitors, video modes, the program's windows and the message pump.
#pragma once

#include <list>
#include <memory>

#include <sigc++/sigc++.h>

#include "core/non_copyable.h"
#include "graphics/monitor.h"
#include "graphics/video_mode.h"

namespace Vyn::Platform { class DisplayServer; }

namespace Vyn::Graphics {

class Window;

// Monitors and modes are enumerated once, at construction; the first display
// of the process installs the error dialog. Main thread only.
class Display: private NonCopyable
{
public:
	struct Private;

	// A program window gained the focus while none had it.
	sigc::signal<void()> signal_got_focus;
	// No program window has the focus any more.
	sigc::signal<void()> signal_lost_focus;

private:
	std::list<Monitor> monitors;
	Monitor* primary_monitor = nullptr;
	std::list<VideoMode> modes;
	std::unique_ptr<Private> priv;
	Window* focus_window = nullptr;

public:
	// The X display that DISPLAY names. Throws std::runtime_error "Couldn't
	// open display" when there is none.
	Display();
	// A display on the given window system; null means the X display.
	explicit Display(std::unique_ptr<Platform::DisplayServer> server);
	// Restores no video mode.
	~Display();

	const std::list<Monitor>& get_monitors() const { return monitors; }
	const std::list<VideoMode>& get_modes() const { return modes; }
	// Null when no monitor is primary.
	const Monitor* get_primary_monitor() const { return primary_monitor; }

	// The primary monitor's desktop mode. Throws std::logic_error "no desktop
	// mode" without a primary monitor or when none of its modes matched.
	const VideoMode& get_desktop_mode() const;
	// The listed mode of the request's size (and monitor, when it names one)
	// whose rate is nearest to the request's (within the tolerance) or, for
	// rate 0, to its monitor's current mode; the first of equals; null if none.
	const VideoMode* find_mode(const VideoMode& request, float rate_tolerance) const;
	const VideoMode* find_mode(unsigned width, unsigned height) const;
	// Switches the monitor of the closest listed mode to it. Throws
	// unsupported_video_mode when no mode fits or the system refuses; the
	// monitor's current settings are then unchanged. exclusive has no effect.
	void set_mode(const VideoMode& mode, bool exclusive);
	// Sets every monitor that has a desktop mode back to it; the first failure
	// ends the loop and propagates.
	void restore_mode();

	// Called by the window's constructor and destructor.
	void add_window(Window& window);
	void remove_window(Window& window);

	// Dispatches every waiting message to its window, then emits the focus
	// signals. Handlers run inside.
	void tick();

	// The native part, for the window and the GL context.
	Private& get_private() const { return *priv; }

private:
	void enumerate();
	bool dispatch_message();
	Monitor& monitor_of(const VideoMode& mode);
};

} // namespace Vyn::Graphics
