// A timeline of key frames played through curves.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/ref_ptr.h"
#include "core/time_duration.h"
#include "core/variant.h"
#include "datafile/collection.h"
#include "datafile/object_loader.h"
#include "gl/animation/armature.h"
#include "gl/animation/key_frame.h"
#include "gl/matrix.h"

namespace Vyn::GL {

class AnimationEventObserver;

/* Key frames at times that never decrease, the first at zero; control key
frames between them shape the curve of their segment.  Curves are built
from the key frames: 0 position, 1 Euler angles, 2 scale, 3 + i the i-th
animated uniform.  Curve time is seconds.  An animation is not copied; the
key frames it was handed by reference must outlive it. */
class Animation
{
public:
	// What a curve drives: a factor of the placement matrix, or a uniform.
	enum CurveTarget
	{
		POSITION,
		EULER,
		SCALE,
		UNIFORM
	};

	class Curve;
	template<unsigned N>
	class ValueCurve;
	class Iterator;
	class Loader;

	struct TimedKeyFrame
	{
		Time::Duration time;
		RefPtr<const KeyFrame> keyframe;
		bool control;
	};

	struct Event
	{
		Time::Duration time;
		std::string name;
		Variant value;
	};

	struct UniformInfo
	{
		std::string name;
		unsigned size;
	};

private:
	const Armature* armature = nullptr;
	std::vector<TimedKeyFrame> keyframes;
	std::vector<Event> events;
	bool looping = false;
	std::vector<UniformInfo> uniforms;
	// Null entries and entries past the end are curves that could not be made.
	std::vector<std::unique_ptr<Curve>> curves;

public:
	Animation();
	Animation(const Animation&) = delete;
	Animation& operator=(const Animation&) = delete;
	~Animation();

	/* GL::invalid_operation "Animation::set_armature" when key frames are
	present and the armature is another one. */
	void set_armature(const Armature& a);
	// Null until set or taken from a key frame's pose.
	const Armature* get_armature() const { return armature; }

	void set_looping(bool l) { looping = l; }
	bool is_looping() const { return looping; }

	/* Appends an ordinary key frame and rebuilds the curves.  Refused with
	std::invalid_argument "Animation::add_keyframe", leaving the animation
	unchanged, when the first key frame is not at zero, the time is earlier
	than the last one, the pose belongs to another armature or a uniform has
	another size than before.  Errors of the rebuild (std::logic_error "too
	many control keyframes") leave the key frame appended and only the
	curves before the failing one made. */
	void add_keyframe(const Time::Duration& time, const KeyFrame& keyframe);
	/* The same, with slopes for the segment it ends, relative to the straight
	line from the previous key frame: 1 follows the line, 0 is flat, 2 twice
	as steep.  GL::invalid_operation "Animation::add_keyframe" when the last
	key frame is a control key frame. */
	void add_keyframe(const Time::Duration& time, const KeyFrame& keyframe, float slope);
	void add_keyframe(const Time::Duration& time, const KeyFrame& keyframe, float start_slope, float end_slope);
	/* Appends at the time of the last key frame, for the segment that the
	next key frame ends; the curves are rebuilt by that key frame.
	GL::invalid_operation "Animation::add_control_keyframe" without key
	frames; std::invalid_argument "Animation::add_keyframe" as above. */
	void add_control_keyframe(const KeyFrame& keyframe);
	// Events are kept in the order added.
	void add_event(const Time::Duration& time, const std::string& name, const Variant& value = Variant());

	// The time of the last key frame, control or not; zero without any.
	const Time::Duration& get_duration() const;

	unsigned get_n_uniforms() const { return uniforms.size(); }
	// std::out_of_range "Animation::get_uniform_name" past the last uniform.
	const std::string& get_uniform_name(unsigned index) const;
	// The first of that name; key_error naming it when there is none.
	unsigned get_uniform_index(const std::string& name) const;

private:
	void check_append(const Time::Duration& time, const KeyFrame& keyframe, bool control) const;
	void append(const Time::Duration& time, const RefPtr<const KeyFrame>& keyframe, bool control);
	/* With carry set, the segment starts with the tangent that ends the
	previous one, wherever both segments allow it. */
	void append_with_slopes(const Time::Duration& time, const RefPtr<const KeyFrame>& keyframe,
		float start_slope, float end_slope, bool carry);
	void create_curves();
	template<unsigned N, typename F>
	std::unique_ptr<Curve> create_curve(CurveTarget target, const F& value_of) const;
	std::unique_ptr<Curve> create_uniform_curve(const UniformInfo& uniform) const;
};

/* A playback position.  The animation must outlive the iterator and gain
no events while it is used. */
class Animation::Iterator
{
private:
	const Animation* animation;
	Time::Duration elapsed = Time::zero;
	std::size_t next_event = 0;
	bool end = false;

public:
	explicit Iterator(const Animation& a): animation(&a) { }

	/* Nothing for an animation of zero duration.  A looping one wraps into
	[0, duration); any other stops at the duration and ends there.  A
	negative step moves back and is not clamped at zero. */
	Iterator& operator+=(const Time::Duration& step);

	/* Reports the events up to the elapsed time that were not reported yet,
	in the order added, with no placeable; stops at the first later event.
	Events are not reported again after a looping animation wraps. */
	void dispatch_events(AnimationEventObserver& observer);

	// Translation · Rz · Ry · Rx · scale of the curves at the elapsed time.
	Matrix get_matrix() const;
	// std::out_of_range "Animation::Iterator::get_uniform" past the last uniform.
	KeyFrame::AnimatedUniform get_uniform(unsigned index) const;
	/* Pose animation is not supported: GL::invalid_operation
	"Animation::Iterator::get_pose_matrix" without an armature,
	std::out_of_range of the same name past its largest link index, and
	std::logic_error "pose animations are currently unimplemented"
	otherwise. */
	Matrix get_pose_matrix(unsigned link) const;

	const Time::Duration& get_elapsed() const { return elapsed; }
	bool is_end() const { return end; }
};

/* Statements apply at a current time that "interval" moves.  "slopes"
shapes the next segment, and the tangent that ends it carries into the
segment after it unless a control key frame follows.  The curves are built
when the load finishes.  "armature" and named key frames need a collection
(DataFile::no_collection naming Animation without one).  A control key
frame after the last key frame is refused with its location. */
class Animation::Loader: public DataFile::CollectionObjectLoader<Animation>
{
private:
	enum SlopesState: unsigned
	{
		// A "slopes" statement applies to the coming segment.
		SLOPES_GIVEN = 1,
		// The previous segment's end tangent carries over.
		SLOPE_CARRIED = 2
	};

	Time::Duration current_time = Time::zero;
	float start_slope = 1.0f;
	float end_slope = 1.0f;
	unsigned slopes_state = 0;
	std::string control_source;
	unsigned control_line = 0;

public:
	explicit Loader(Animation& animation);
	Loader(Animation& animation, DataFile::Collection& collection);

private:
	void init();
	void finish() override;

	void armature(const std::string& name);
	void control_keyframe_named(const std::string& name);
	void control_keyframe_inline();
	void event(const std::string& name);
	void event_int(const std::string& name, int value);
	void event_float(const std::string& name, float value);
	void event_vector2(const std::string& name, float x, float y);
	void event_vector3(const std::string& name, float x, float y, float z);
	void event_vector4(const std::string& name, float x, float y, float z, float w);
	void interval(float seconds);
	void keyframe_named(const std::string& name);
	void keyframe_inline();
	void looping(bool value);
	void slopes(float start, float end);

	RefPtr<const KeyFrame> named_keyframe(const std::string& name);
	RefPtr<const KeyFrame> inline_keyframe();
	void add_keyframe(const RefPtr<const KeyFrame>& keyframe);
	void drop_carried_slope();
	void add_control_keyframe(const RefPtr<const KeyFrame>& keyframe);
};

} // namespace Vyn::GL
