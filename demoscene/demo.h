// The base of a demo production: sequencer, window view, animation player, music and named things.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <sigc++/signal.h>

#include "core/maputils.h"
#include "core/non_copyable.h"
#include "core/time_instant.h"
#include "core/variant.h"
#include "demoscene/sequencer.h"
#include "gl/animation/animation_player.h"
#include "gl/window_view.h"

namespace Vyn::AL {
class Source;
class SoundDecoder;
class Streamer;
} // namespace Vyn::AL

namespace Vyn::DataFile { class Collection; }
namespace Vyn::IO { class Seekable; }

namespace Vyn::DemoScene {

class Stage;

/* One tick is one frame: the time step goes to the sequencer, the music
stream is refilled and the window view renders and presents. Things are
objects the sequence file's actions find by name, each stored as a pointer of
the exact type it was added under; the demo owns none of them. Lives on the
main thread while the GL context exists. */
class Demo: private NonCopyable
{
public:
	// A static action that advances the animation player in beat time: one
	// beat is one second of animation.
	class AnimationAction: public Action
	{
	private:
		GL::AnimationPlayer& player;

	public:
		explicit AnimationAction(GL::AnimationPlayer& player);

		void validate() const override { }
		void tick(float beat, float delta) override;
	};

	using ThingMap = std::map<std::string, Variant>;

	// Emitted when the sequence has ended, possibly more than once in its last tick.
	sigc::signal<void()> signal_finished;

protected:
	Sequencer sequencer;
	DataFile::Collection& resources;
	GL::WindowView window_view;
	GL::AnimationPlayer animation_player;
	AnimationAction animation_action;
	std::unique_ptr<AL::Source> music_source;
	std::unique_ptr<AL::Streamer> music_streamer;
	std::unique_ptr<IO::Seekable> music_io;
	std::unique_ptr<AL::SoundDecoder> music_decoder;
	// Zero: the steps follow the clock.
	Time::Duration frame_interval = Time::zero;
	// Times of the steady clock; zero before the first frame.
	Time::Instant last_tick = Time::Instant(0);
	Time::Instant next_frame_time = Time::Instant(0);
	ThingMap things;

public:
	// The view is on the window and its context; "window" is its thing, as a GL::View*.
	Demo(Graphics::Window& window, Graphics::GLContext& context, DataFile::Collection& resources);
	// Stops the music first; the GL context must still exist.
	virtual ~Demo();

	/* One frame: the first advances the sequence by zero, later ones by the
	fixed interval or by the time since the previous frame. Passes on what
	the sequencer, the actions, the streamer and the rendering throw. */
	virtual void tick();

	// Every frame then advances the sequence by 1/fps s, truncated to whole
	// microseconds. Throws std::invalid_argument "Demo::set_fps" for a rate
	// that is not positive and finite or whose interval is out of range.
	void set_fps(float fps);
	// Makes the music source and its streamer; once is enough.
	void enable_music();
	/* Opens the named file through the resources and plays it from the
	position of the sequencer's current beat; does nothing while music is not
	enabled. Throws IO::file_not_found when no source has the name and
	AL::unsupported_sound for a file that is neither Ogg Vorbis nor MP3;
	nothing of a failed call stays. A position at or past the end of the
	track leaves the music silent. */
	void set_music(const std::string& name);
	// Moves the sequencer to the beat of the time. Throws std::logic_error
	// "Sequencer::seek" for a time before its current beat.
	void seek(const Time::Duration& t);

	// Stores the stage as a Stage* under the name, replacing an entry of that
	// name, then has it add its own things under the name and a dot.
	void add_stage(const std::string& name, Stage& stage);

	// Replaces an entry of the same name.
	template<typename T>
	void add_thing(const std::string& name, T* object)
	{
		things[name] = Variant(object);
	}

	// Throws key_error for an unknown name and type_mismatch when the thing
	// was not added as a T*.
	template<typename T>
	T* get_thing(const std::string& name) const
	{
		return map_lookup(things, name).template value<T*>();
	}

	Sequencer& get_sequencer() { return sequencer; }
	DataFile::Collection& get_resources() const { return resources; }
	GL::WindowView& get_window_view() { return window_view; }
	GL::AnimationPlayer& get_animation_player() { return animation_player; }
	// The steady-clock time before which a fixed-rate frame is not due.
	const Time::Instant& get_next_frame_time() const { return next_frame_time; }

protected:
	// Byte offset of the current beat in the decoded music, or false beyond
	// the track (or beyond the 32-bit offsets the decoders take). Needs a decoder.
	bool music_position(unsigned& position) const;

private:
	// Forgets the track; the streamer stays.
	void stop_music();
};

} // namespace Vyn::DemoScene
