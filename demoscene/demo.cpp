// Frame steps, music and seeking of the demo host.
#include "demoscene/demo.h"

#include <cmath>
#include <stdexcept>

#include "al/format.h"
#include "al/sound_decoder.h"
#include "al/source.h"
#include "al/streamer.h"
#include "datafile/collection.h"
#include "demoscene/detail/steady_clock.h"
#include "demoscene/stage.h"
#include "io/stream_errors.h"

namespace Vyn::DemoScene {

namespace {

constexpr float default_beats_per_minute = 120;
// Beyond this the next frame's time would leave the range of Time::Instant.
constexpr Time::Duration max_frame_interval(Time::week.raw()*5200);

// The tempo as the beat length gives it back.
float beats_per_minute(const Sequencer& sequencer)
{
	// Time::min over the beat length gives beats per minute: a 0.5 s beat gives 120.
	return static_cast<float>(Time::min/sequencer.get_beat_length());
}

} // namespace

Demo::AnimationAction::AnimationAction(GL::AnimationPlayer& player_):
	player(player_)
{ }

void Demo::AnimationAction::tick(float, float delta)
{
	// delta is in beats and becomes that many seconds of animation.
	player.tick(Time::sec*static_cast<double>(delta));
}


Demo::Demo(Graphics::Window& window, Graphics::GLContext& context, DataFile::Collection& resources_):
	sequencer(default_beats_per_minute),
	resources(resources_),
	window_view(window, context),
	animation_action(animation_player)
{
	add_thing<GL::View>("window", &window_view);
	sequencer.add_static_action(animation_action);
	// Re-emitted so that callers connect to the demo rather than to its sequencer.
	sequencer.signal_finished.connect([this]{ signal_finished.emit(); });
}

// The streamer goes first, then the decoder and stream it reads, and the source last.
Demo::~Demo()
{
	music_streamer.reset();
	music_decoder.reset();
	music_io.reset();
	music_source.reset();
}

void Demo::tick()
{
	const Time::Instant now = Detail::steady_now();
	Time::Duration step = Time::zero;
	// last_tick is zero only before the first frame, so that frame steps by zero.
	if(last_tick!=Time::Instant(0))
		step = (frame_interval!=Time::zero ? frame_interval : now-last_tick);
	last_tick = now;
	// next_frame_time stays zero while frames follow the clock, so the launcher's pacing check
	// never holds a frame back.
	if(frame_interval!=Time::zero)
		next_frame_time = now+frame_interval;

	sequencer.tick(step);
	if(music_streamer)
		music_streamer->tick();
	window_view.render();
}

void Demo::set_fps(float fps)
{
	if(!std::isfinite(fps) || fps<=0)
		throw std::invalid_argument("Demo::set_fps");
	// 60 fps gives 16666 µs; an interval under 1 µs would step by nothing.
	const Time::Duration interval = Time::sec/static_cast<double>(fps);
	if(interval<Time::usec || interval>max_frame_interval)
		throw std::invalid_argument("Demo::set_fps");
	frame_interval = interval;
}

void Demo::enable_music()
{
	if(!music_source)
		music_source = std::make_unique<AL::Source>();
	if(!music_streamer)
		music_streamer = std::make_unique<AL::Streamer>(*music_source);
}

void Demo::set_music(const std::string& name)
{
	if(!music_streamer)
		return;

	// The old track is dropped before opening the new one, so a failing call leaves no music
	// playing.
	stop_music();
	// Kept local until both open, so that a failure leaves nothing behind.
	std::unique_ptr<IO::Seekable> io(resources.open_raw(name));
	if(!io)
		throw IO::file_not_found(name);
	std::unique_ptr<AL::SoundDecoder> decoder(AL::SoundDecoder::open_io(*io));
	music_io = std::move(io);
	music_decoder = std::move(decoder);

	unsigned position = 0;
	// A beat past the end keeps the new decoder but does not start playback.
	if(!music_position(position))
		return;
	if(position)
		music_decoder->seek(position);
	music_streamer->play(*music_decoder);
}

void Demo::stop_music()
{
	music_streamer->stop();
	music_decoder.reset();
	music_io.reset();
}

bool Demo::music_position(unsigned& position) const
{
	const float beat = sequencer.get_current_beat();
	// Also true for NaN; a beat of 0 or less plays the track from its beginning.
	if(!(beat>0))
	{
		position = 0;
		return true;
	}

	// At 120 bpm beat 4 is 2 s; at 44100 Hz with 4-byte frames that is 176400 bytes a second, so
	// the offset is 352800.
	const float seconds = beat*60/beats_per_minute(sequencer);
	const float bytes_per_second = static_cast<float>(music_decoder->get_frequency()*AL::get_frame_size(music_decoder->get_format()));
	const float offset = std::trunc(bytes_per_second*seconds);
	const unsigned size = music_decoder->get_size();
	// 2^32 and above does not fit an unsigned; with a size of 0 only that limit is checked.
	if(offset>=4294967296.0f || (size && offset>=static_cast<float>(size)))
		return false;
	position = static_cast<unsigned>(offset);
	return true;
}

void Demo::seek(const Time::Duration& t)
{
	// Beats per minute times microseconds, over microseconds per minute, is beats: at 120 bpm, 1.5
	// s is beat 3.
	const double microseconds = std::trunc(static_cast<double>(beats_per_minute(sequencer))*static_cast<double>(t.raw()));
	sequencer.seek(static_cast<float>(microseconds/static_cast<double>(Time::min.raw())));
}

void Demo::add_stage(const std::string& name, Stage& stage)
{
	add_thing<Stage>(name, &stage);
	// The stage's things are keyed as the stage name, a dot, then their own name.
	stage.add_things(things, name+".");
}

} // namespace Vyn::DemoScene
