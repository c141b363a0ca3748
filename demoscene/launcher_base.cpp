// Start-up, countdown, frame pacing and recording of a demo production.
#include "demoscene/launcher_base.h"

#include <limits>
#include <stdexcept>

#include "core/scoped_assign.h"
#include "demoscene/detail/frame_reader.h"
#include "demoscene/detail/steady_clock.h"
#include "demoscene/resources.h"
#include "graphics/error_dialog.h"
#include "io/console.h"
#include "io/file.h"

namespace Vyn::DemoScene {

namespace {

constexpr unsigned enter_key = 10;
constexpr unsigned escape_key = 27;
constexpr Time::Duration countdown_length(5*Time::sec.raw());
// Time for a fullscreen window to settle before the demo moves.
constexpr Time::Duration fullscreen_delay = Time::sec;

// A start_time of zero means the demo's frames need not wait.
constexpr Time::Instant no_time(0);

// Whole seconds, rounded up.
int seconds_left(const Time::Duration& remaining)
{
	// 1.2 s left gives 2; exactly 1 s gives 1.
	return static_cast<int>((remaining.raw()+Time::sec.raw()-1)/Time::sec.raw());
}

} // namespace

LauncherBase::LauncherBase(int argc, char** argv):
	options(read_options(argc, argv)),
	window(display, first_window_options()),
	gl_context(window),
	keyboard(window)
{
	// Without music no audio device or context is opened.
	if(!options.no_music)
	{
		al_device = std::make_unique<AL::Device>();
		al_context = std::make_unique<AL::Context>(*al_device);
	}
	set_swap_interval();
	window.signal_close.connect([this]{ exit(0); });
	keyboard.signal_button_press.connect([this](unsigned key){ key_press(key); return false; });
}

// The demo goes before the AL context and device, since its music source and streamer are AL
// objects.
LauncherBase::~LauncherBase() noexcept(false)
{
	delete_demo();
	frame_buffer.reset();
	al_context.reset();
	al_device.reset();
}

void LauncherBase::delete_demo()
{
	countdown.reset();
	demo.reset();
}

LauncherBase::Options LauncherBase::read_options(int argc, char** argv)
{
	Graphics::ErrorDialog::install();
	return Options(argc, argv);
}

const Graphics::WindowOptions& LauncherBase::first_window_options()
{
	options.use_desktop(display.get_desktop_mode());
	// A positive start_mode opens fullscreen at once, zero opens windowed, and a negative one
	// opens windowed for the countdown.
	return options.start_mode>0 ? options.fullscreen_opts : options.window_opts;
}

void LauncherBase::set_swap_interval()
{
	if(!options.no_vsync)
		gl_context.set_swap_interval(1);
	else
	{
		// A screen without swap control does not wait for the display anyway.
		try
		{
			gl_context.set_swap_interval(0);
		}
		catch(const std::runtime_error&)
		{ }
	}
}

int LauncherBase::main()
{
	window.show();
	if(options.start_mode>=0)
		start(options.start_mode!=0);
	else
	{
		countdown = std::make_unique<CountdownScreen>(get_resources());
		// tick_countdown counts down to this and switches to fullscreen once it has passed.
		start_time = Detail::steady_now()+countdown_length;
	}
	return 0;
}

void LauncherBase::start(bool fullscreen)
{
	if(fullscreen)
	{
		window.reconfigure(options.fullscreen_opts);
		window.show_cursor(false);
		// The demo's first frame waits until a second after the switch.
		start_time = Detail::steady_now()+fullscreen_delay;
	}
	else
		start_time = no_time;

	demo.reset(create_demo());
	if(!options.no_music)
		demo->enable_music();
	if(options.fps!=0)
		demo->set_fps(options.fps);
	if(options.seek_time!=Time::zero)
		demo->seek(options.seek_time);
	// The end of the sequence ends the application with code 0.
	demo->signal_finished.connect([this]{ exit(0); });

	if(options.record_filename.empty())
		return;
	if(options.record_filename=="-")
		record_io = &IO::Console::instance(IO::Console::CONSOLE_OUTPUT);
	else
	{
		record_file = std::make_unique<IO::File>(options.record_filename, IO::MODE_WRITE, IO::CREATE|IO::TRUNCATE);
		record_io = record_file.get();
	}
	// The size asked for: a reconfigured window reports its new size at once.
	frame_width = window.get_width();
	frame_height = window.get_height();
	// A 1920 × 1080 frame is 6220800 bytes; sizes beyond the unsigned range cannot be held in
	// frame_size.
	const unsigned long long bytes = 3ULL*frame_width*frame_height;
	if(bytes>std::numeric_limits<unsigned>::max())
		throw std::length_error("frame too large to record");
	frame_size = static_cast<unsigned>(bytes);
	frame_buffer = std::make_unique<char[]>(frame_size);
	// Every buffer swap calls this, but record_frame writes only during a demo tick.
	gl_context.signal_swap.connect([this]{ record_frame(); });
}

void LauncherBase::key_press(unsigned key)
{
	// Enter starts windowed only while no demo exists, that is during the countdown.
	if(key==enter_key && !demo)
		start(false);
	else if(key==escape_key)
		exit(0);
}

void LauncherBase::tick()
{
	if(demo)
		tick_demo();
	else if(countdown)
		tick_countdown();
}

void LauncherBase::tick_countdown()
{
	// At zero or below, start builds the demo in this same call.
	const Time::Duration remaining = start_time-Detail::steady_now();
	if(remaining>Time::zero)
		countdown->update(seconds_left(remaining));
	else
		start(true);
	display.tick();
	countdown->render();
	gl_context.swap_buffers();
	// The countdown is dropped only after drawing its last frame, since start ran earlier in this
	// call.
	if(demo)
		countdown.reset();
}

void LauncherBase::tick_demo()
{
	const Time::Instant now = Detail::steady_now();
	// Frames are held back until the fullscreen delay is over; start_time is then cleared so the
	// check is skipped from then on.
	if(start_time>no_time)
	{
		if(now<start_time)
			return;
		start_time = no_time;
	}
	// Fixed-rate frames wait for their due time only when vsync is on; with vsync off every call
	// makes a frame.
	if(!options.no_vsync && now<demo->get_next_frame_time())
		return;

	display.tick();
	// making_frame is true only for the demo's tick, so swaps made by the countdown are not
	// recorded.
	const ScopedAssign<bool> frame(making_frame, true);
	demo->tick();
}

void LauncherBase::record_frame()
{
	if(!making_frame)
		return;
	// The window's current size is passed so a window smaller or larger than the size fixed at
	// start is padded or cropped to it.
	Detail::read_frame(frame_buffer.get(), { frame_width, frame_height }, { window.get_width(), window.get_height() });
	record_io->write(frame_buffer.get(), frame_size);
}

} // namespace Vyn::DemoScene
