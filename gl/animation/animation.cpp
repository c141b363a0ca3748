// A timeline of key frames played through curves.
#include "gl/animation/animation.h"

#include <climits>
#include <cmath>
#include <stdexcept>

#include "core/key_error.h"
#include "datafile/exceptions.h"
#include "gl/animation/animation_event_observer.h"
#include "gl/animation/value_curve.h"
#include "gl/invalid_operation.h"

namespace Vyn::GL {

namespace {

using Vector3 = Transform::Vector3;

// The float nearest the duration in seconds.
float seconds(const Time::Duration& duration)
{
	// The duration divided by one second, narrowed to float for the curves' time axis.
	return static_cast<float>(duration/Time::sec);
}

Time::Duration saturated_sum(const Time::Duration& a, const Time::Duration& b)
{
	// Overflow can only happen when both operands share a sign, so b's sign tells which limit to
	// clamp to.
	long long sum;
	if(__builtin_add_overflow(a.raw(), b.raw(), &sum))
		return Time::Duration(b.raw()>0 ? LLONG_MAX : LLONG_MIN);
	return Time::Duration(sum);
}

// The remainder in [0, divisor) of a + b, for a positive divisor.
Time::Duration wrapped_sum(const Time::Duration& a, const Time::Duration& b, const Time::Duration& divisor)
{
	// Both operands are first reduced into [0, d), so the sum cannot overflow, and the comparison
	// yields x+y−d without forming x+y. Example: d=10, a=7, b=−4 gives x=7 and y=6; since 7≥4 the
	// result is 3.
	const long long d = divisor.raw();
	long long x = a.raw()%d;
	long long y = b.raw()%d;
	x += (x<0 ? d : 0);
	y += (y<0 ? d : 0);
	return Time::Duration(x>=d-y ? x-(d-y) : x+y);
}

RefPtr<const KeyFrame> borrowed(const KeyFrame& keyframe)
{
	// Wraps a key frame held by the caller and calls keep() on it. Key frames created in this file
	// are wrapped directly instead.
	RefPtr<const KeyFrame> result(&keyframe);
	result.keep();
	return result;
}

// (wa·a + wb·b) / divisor, component by component.
template<unsigned N>
LinAl::Vector<float, N> combine(float wa, const LinAl::Vector<float, N>& a, float wb, const LinAl::Vector<float, N>& b, float divisor = 1)
{
	LinAl::Vector<float, N> result;
	for(unsigned i=0; i<N; ++i)
		result[i] = (wa*a[i]+wb*b[i])/divisor;
	return result;
}

/* The nine numbers of the transforms (the masks do not matter), combined
as by combine. */
Transform combine(float wa, const Transform& a, float wb, const Transform& b)
{
	Transform result;
	result.set_position(combine(wa, a.get_position(), wb, b.get_position()));
	// Euler angles are blended component by component, like position and scale.
	const Vector3 euler = combine(wa, a.get_euler(), wb, b.get_euler());
	result.set_euler(euler[0], euler[1], euler[2]);
	result.set_scale(combine(wa, a.get_scale(), wb, b.get_scale()));
	return result;
}

KeyFrame::AnimatedUniform combine(float wa, const KeyFrame::AnimatedUniform& a, float wb, const KeyFrame::AnimatedUniform& b)
{
	// Both arguments have the same size, because check_append holds every uniform of one name at
	// the size first registered for it.
	KeyFrame::AnimatedUniform result(b.size, 0, 0, 0, 0);
	for(unsigned i=0; i<b.size; ++i)
		result.values[i] = wa*a.values[i]+wb*b.values[i];
	return result;
}

/* A control key frame t of the way along the straight line from a to b:
the transform, and the uniforms of b that a has too, in b's size. */
std::unique_ptr<KeyFrame> line_control(const KeyFrame& a, const KeyFrame& b, float t)
{
	auto result = std::make_unique<KeyFrame>();
	result->set_transform(combine(1-t, a.get_transform(), t, b.get_transform()));
	const KeyFrame::UniformMap& a_uniforms = a.get_uniforms();
	// A uniform found only in a, or only in b, gets no value here.
	for(const auto& [name, value]: b.get_uniforms())
	{
		auto i = a_uniforms.find(name);
		if(i!=a_uniforms.end())
			result->set_uniform(name, combine(1-t, i->second, t, value));
	}
	return result;
}

/* The control key frame that starts the segment from a to b with the
tangent that the handle (the control key frame before a) and a end the
previous segment with: a + (a − handle) · ratio, ratio being the length of
the new segment over that of the previous one.  Uniforms the handle lacks
take the slope relative to the line from a to b. */
std::unique_ptr<KeyFrame> carried_control(const KeyFrame& handle, const KeyFrame& a, const KeyFrame& b, float ratio, float slope)
{
	// Starting from line_control gives uniforms missing from the handle their line position before
	// the transform is replaced. Example: handle position 2, a at 3, ratio 2 gives 3·3 − 2·2 = 5,
	// continuing a's incoming direction over twice the length.
	std::unique_ptr<KeyFrame> result = line_control(a, b, slope/3);
	result->set_transform(combine(1+ratio, a.get_transform(), -ratio, handle.get_transform()));
	const KeyFrame::UniformMap& a_uniforms = a.get_uniforms();
	const KeyFrame::UniformMap& handle_uniforms = handle.get_uniforms();
	for(const auto& [name, value]: b.get_uniforms())
	{
		auto i = a_uniforms.find(name);
		auto h = handle_uniforms.find(name);
		if(i!=a_uniforms.end() && h!=handle_uniforms.end())
			result->set_uniform(name, combine(1+ratio, i->second, -ratio, h->second));
	}
	return result;
}

// The value of the uniform of that name, in N components; false when the key frame has none.
template<unsigned N>
auto uniform_value(const std::string& name)
{
	// The name is captured by reference. The lambda is only called within the create_curve call of
	// the same expression, while the UniformInfo still exists.
	return [&name](const KeyFrame& keyframe, LinAl::Vector<float, N>& value) {
		const KeyFrame::UniformMap& uniforms = keyframe.get_uniforms();
		auto i = uniforms.find(name);
		if(i==uniforms.end())
			return false;
		// Reads the first N values; every key frame that holds this uniform holds it at the
		// registered size.
		for(unsigned c=0; c<N; ++c)
			value[c] = i->second.values[c];
		return true;
	};
}

} // namespace

Animation::Animation() = default;

Animation::~Animation() = default;

void Animation::set_armature(const Armature& a)
{
	// Once key frames exist, only the armature already set is accepted, and any armature is
	// refused if none was set.
	if(!keyframes.empty() && &a!=armature)
		throw invalid_operation("Animation::set_armature");
	armature = &a;
}

void Animation::add_keyframe(const Time::Duration& time, const KeyFrame& keyframe)
{
	append(time, borrowed(keyframe), false);
	// Each plain addition rebuilds every curve.
	create_curves();
}

void Animation::add_keyframe(const Time::Duration& time, const KeyFrame& keyframe, float slope)
{
	add_keyframe(time, keyframe, slope, slope);
}

void Animation::add_keyframe(const Time::Duration& time, const KeyFrame& keyframe, float start_slope, float end_slope)
{
	append_with_slopes(time, borrowed(keyframe), start_slope, end_slope, false);
	create_curves();
}

void Animation::add_control_keyframe(const KeyFrame& keyframe)
{
	if(keyframes.empty())
		throw invalid_operation("Animation::add_control_keyframe");
	// A control key frame takes the time of the entry before it, and an empty timeline refuses it.
	// Curves are not rebuilt here, so it takes effect with the next add_keyframe.
	append(keyframes.back().time, borrowed(keyframe), true);
}

void Animation::add_event(const Time::Duration& time, const std::string& name, const Variant& value)
{
	// Events keep the order they were added in. dispatch_events stops at the first event later
	// than the elapsed time, so an event added after a later one waits for that one.
	events.push_back({ time, name, value });
}

const Time::Duration& Animation::get_duration() const
{
	return keyframes.empty() ? Time::zero : keyframes.back().time;
}

const std::string& Animation::get_uniform_name(unsigned index) const
{
	if(index>=uniforms.size())
		throw std::out_of_range("Animation::get_uniform_name");
	return uniforms[index].name;
}

unsigned Animation::get_uniform_index(const std::string& name) const
{
	for(unsigned i=0; i<uniforms.size(); ++i)
		if(uniforms[i].name==name)
			return i;
	// A linear search in registration order; an unknown name throws key_error.
	throw key_error(name);
}

void Animation::check_append(const Time::Duration& time, const KeyFrame& keyframe, bool control) const
{
	bool refused = false;
	// The first entry must be a plain key frame at time zero. Later entries may share the last
	// time but may not precede it.
	if(keyframes.empty())
		refused = control || time!=Time::zero;
	else
		refused = time<keyframes.back().time;

	const Pose* pose = keyframe.get_pose();
	// A pose must use the armature already in use, if there is one.
	refused = refused || (pose && armature && pose->get_armature()!=armature);

	const KeyFrame::UniformMap& values = keyframe.get_uniforms();
	for(const UniformInfo& uniform: uniforms)
	{
		auto i = values.find(uniform.name);
		// A known uniform must keep its size, while new names are accepted at any size.
		refused = refused || (i!=values.end() && i->second.size!=uniform.size);
	}

	if(refused)
		throw std::invalid_argument("Animation::add_keyframe");
}

void Animation::append(const Time::Duration& time, const RefPtr<const KeyFrame>& keyframe, bool control)
{
	check_append(time, *keyframe, control);

	// The first pose seen fixes the armature when none was set.
	if(const Pose* pose = keyframe->get_pose(); pose && !armature)
		armature = pose->get_armature();
	keyframes.push_back({ time, keyframe, control });

	for(const auto& [name, value]: keyframe->get_uniforms())
	{
		bool known = false;
		for(const UniformInfo& uniform: uniforms)
			known = known || uniform.name==name;
		// New names are registered in first-seen order. That order is the uniform's index, and its
		// curve sits at UNIFORM+index.
		if(!known)
			uniforms.push_back({ name, value.size });
	}
}

void Animation::append_with_slopes(const Time::Duration& time, const RefPtr<const KeyFrame>& keyframe,
	float start_slope, float end_slope, bool carry)
{
	// The first key frame ends no segment, so its slopes have nothing to shape.
	if(keyframes.empty())
		return append(time, keyframe, false);
	// A segment already opened by control key frames cannot take slopes as well.
	if(keyframes.back().control)
		throw invalid_operation("Animation::add_keyframe");
	// The control key frames below cannot be refused when the key frame is not.
	check_append(time, *keyframe, false);

	const std::size_t last = keyframes.size()-1;
	const KeyFrame& start = *keyframes[last].keyframe;
	// The new segment's length, from the last plain key frame to the new one.
	const Time::Duration length = time-keyframes[last].time;

	// The previous segment's end tangent: its last control key frame and its length.
	const TimedKeyFrame* handle = nullptr;
	Time::Duration previous_length = Time::zero;
	// A handle exists only when carry is asked for and the previous segment ended with a control
	// key frame. The walk back stops at the plain key frame that opened that segment. Example: a
	// segment from 0 s to 2 s followed by one ending at 3 s gives a ratio of 1/2.
	if(carry && last>0 && keyframes[last-1].control)
	{
		handle = &keyframes[last-1];
		std::size_t i = last-1;
		while(i>0 && keyframes[i].control)
			--i;
		previous_length = keyframes[last].time-keyframes[i].time;
	}

	std::unique_ptr<KeyFrame> first;
	// A previous segment of zero length gives no ratio to divide by, so the start control falls
	// back to the line.
	if(handle && previous_length>Time::zero)
		first = carried_control(*handle->keyframe, start, *keyframe, length/previous_length, start_slope);
	else
		first = line_control(start, *keyframe, start_slope/3);
	// With both slopes 1 the controls sit at 1/3 and 2/3 of the line, which makes the segment
	// straight and evenly paced.
	std::unique_ptr<KeyFrame> second = line_control(start, *keyframe, 1-end_slope/3);

	// All three entries take the new time, in the order create_curve reads them: up to two
	// controls, then the segment's end.
	append(time, RefPtr<const KeyFrame>(first.release()), true);
	append(time, RefPtr<const KeyFrame>(second.release()), true);
	append(time, keyframe, false);
}

void Animation::create_curves()
{
	using Value = LinAl::Vector<float, 3>;
	// Rebuilt from scratch. get_matrix and get_uniform index this vector by POSITION to SCALE and
	// by UNIFORM plus the uniform's index, so this push order must be kept.
	curves.clear();
	curves.push_back(create_curve<3>(POSITION, [](const KeyFrame& k, Value& v) { v = k.get_transform().get_position(); return true; }));
	curves.push_back(create_curve<3>(EULER, [](const KeyFrame& k, Value& v) { v = k.get_transform().get_euler(); return true; }));
	curves.push_back(create_curve<3>(SCALE, [](const KeyFrame& k, Value& v) { v = k.get_transform().get_scale(); return true; }));
	// A null curve still takes its place, so the uniforms after it keep their positions.
	for(const UniformInfo& uniform: uniforms)
		curves.push_back(create_uniform_curve(uniform));
}

// Null for a size outside 1 to 4, which set_uniform refuses.
std::unique_ptr<Animation::Curve> Animation::create_uniform_curve(const UniformInfo& uniform) const
{
	switch(uniform.size)
	{
	case 1: return create_curve<1>(UNIFORM, uniform_value<1>(uniform.name));
	case 2: return create_curve<2>(UNIFORM, uniform_value<2>(uniform.name));
	case 3: return create_curve<3>(UNIFORM, uniform_value<3>(uniform.name));
	case 4: return create_curve<4>(UNIFORM, uniform_value<4>(uniform.name));
	default: return nullptr;
	}
}

/* Bezier points from the key frames that have a value: ordinary key frames
end segments, up to two control key frames shape them, and a segment with
fewer is raised to a cubic of the same shape.  Control key frames before
the first point and after the last are left out. */
template<unsigned N, typename F>
std::unique_ptr<Animation::Curve> Animation::create_curve(CurveTarget target, const F& value_of) const
{
	using Value = LinAl::Vector<float, N>;
	std::vector<typename ValueCurve<N>::ControlPoint> points;
	// The number of control points since the last plain point.
	unsigned controls = 0;
	for(const TimedKeyFrame& entry: keyframes)
	{
		Value value;
		// Frames without this value are skipped; for a uniform, the segment then runs from the
		// previous frame that has it.
		if((entry.control && points.empty()) || !value_of(*entry.keyframe, value))
			continue;

		const float x = seconds(entry.time);
		if(entry.control)
		{
			// A third control in one segment throws logic_error.
			if(++controls>2)
				throw std::logic_error("too many control keyframes");
			points.push_back({ x, value });
			continue;
		}

		// One control q gives the quadratic p0, q, p1, raised to the cubic p0, (p0+2q)/3,
		// (2q+p1)/3, p1. Example: p0=0, q=3, p1=6 gives controls 2 and 4.
		if(controls==1)
		{
			const Value q = points.back().value;
			const Value p0 = points[points.size()-2].value;
			points.back().value = combine(1, p0, 2, q, 3);
			points.push_back({ x, combine(2, q, 1, value, 3) });
		}
		else if(controls==0 && !points.empty())
		{
			const Value p0 = points.back().value;
			points.push_back({ x, combine(2, p0, 1, value, 3) });
			points.push_back({ x, combine(1, p0, 2, value, 3) });
		}
		// With two controls, the points already in place stay unchanged.
		points.push_back({ x, value });
		controls = 0;
	}
	// Controls after the last plain point are dropped.
	points.resize(points.size()-controls);

	return std::make_unique<ValueCurve<N>>(target, points);
}


Animation::Iterator& Animation::Iterator::operator+=(const Time::Duration& step)
{
	const Time::Duration& duration = animation->get_duration();
	// A zero duration leaves the time where it is and keeps wrapped_sum from dividing by zero.
	if(duration==Time::zero)
		return *this;

	if(animation->looping)
		elapsed = wrapped_sum(elapsed, step, duration);
	else
	{
		// Playing once clamps at the duration and marks the end.
		elapsed = saturated_sum(elapsed, step);
		if(elapsed>=duration)
		{
			elapsed = duration;
			end = true;
		}
	}
	return *this;
}

void Animation::Iterator::dispatch_events(AnimationEventObserver& observer)
{
	const std::vector<Event>& events = animation->events;
	// next_event persists between calls, so each event is sent once, when elapsed passes its time.
	// The animation argument is null.
	while(next_event<events.size() && events[next_event].time<=elapsed)
	{
		// Moved on first, so that an observer that reaches back finds it moved.
		const Event& event = events[next_event++];
		observer.on_event(nullptr, event.name, event.value);
	}
}

Matrix Animation::Iterator::get_matrix() const
{
	const float x = seconds(elapsed);
	const std::vector<std::unique_ptr<Curve>>& curves = animation->curves;
	Matrix result;
	// Position, rotation and scale curves are applied in that order. The size bound covers a
	// timeline whose curves were never built.
	for(unsigned i=POSITION; i<=SCALE && i<curves.size(); ++i)
		if(curves[i])
			curves[i]->apply(x, result);
	return result;
}

KeyFrame::AnimatedUniform Animation::Iterator::get_uniform(unsigned index) const
{
	if(index>=animation->uniforms.size())
		throw std::out_of_range("Animation::Iterator::get_uniform");

	// Zeros of the registered size when the uniform has no curve.
	KeyFrame::AnimatedUniform result(animation->uniforms[index].size, 0, 0, 0, 0);
	const std::vector<std::unique_ptr<Curve>>& curves = animation->curves;
	const std::size_t curve = UNIFORM+index;
	if(curve<curves.size() && curves[curve])
		curves[curve]->apply(seconds(elapsed), result);
	return result;
}

Matrix Animation::Iterator::get_pose_matrix(unsigned link) const
{
	const Armature* armature = animation->armature;
	if(!armature)
		throw invalid_operation("Animation::Iterator::get_pose_matrix");
	if(link>armature->get_max_link_index())
		throw std::out_of_range("Animation::Iterator::get_pose_matrix");
	throw std::logic_error("pose animations are currently unimplemented");
}


Animation::Loader::Loader(Animation& animation):
	DataFile::CollectionObjectLoader<Animation>(animation)
{
	// Both constructors register the same keywords.
	init();
}

Animation::Loader::Loader(Animation& animation, DataFile::Collection& collection):
	DataFile::CollectionObjectLoader<Animation>(animation, collection)
{
	init();
}

void Animation::Loader::init()
{
	// Keywords registered more than once are told apart by their arguments. "event" takes a name
	// alone, or a name with an int, a float, or two to four floats.
	add("armature", &Loader::armature);
	add("control_keyframe", &Loader::control_keyframe_named);
	add("control_keyframe", &Loader::control_keyframe_inline);
	add("event", &Loader::event);
	add("event", &Loader::event_int);
	add("event", &Loader::event_float);
	add("event", &Loader::event_vector2);
	add("event", &Loader::event_vector3);
	add("event", &Loader::event_vector4);
	add("interval", &Loader::interval);
	add("keyframe", &Loader::keyframe_named);
	add("keyframe", &Loader::keyframe_inline);
	add("looping", &Loader::looping);
	add("slopes", &Loader::slopes);
}

void Animation::Loader::finish()
{
	// The source and line of the last control key frame, recorded by add_control_keyframe, locate
	// the error. Curves are built here once, because the loader appends without building them.
	if(!obj.keyframes.empty() && obj.keyframes.back().control)
		throw DataFile::data_error(control_source, control_line, std::logic_error("control keyframe after the last keyframe"));
	obj.create_curves();
}

void Animation::Loader::armature(const std::string& name)
{
	// Set directly, without set_armature's check against existing key frames.
	obj.armature = &get_collection().get<Armature>(name);
}

void Animation::Loader::control_keyframe_named(const std::string& name)
{
	drop_carried_slope();
	add_control_keyframe(named_keyframe(name));
}

void Animation::Loader::control_keyframe_inline()
{
	drop_carried_slope();
	add_control_keyframe(inline_keyframe());
}

void Animation::Loader::event(const std::string& name)
{
	// Events take the current time, the sum of the intervals so far.
	obj.add_event(current_time, name);
}

void Animation::Loader::event_int(const std::string& name, int value)
{
	obj.add_event(current_time, name, value);
}

void Animation::Loader::event_float(const std::string& name, float value)
{
	obj.add_event(current_time, name, value);
}

void Animation::Loader::event_vector2(const std::string& name, float x, float y)
{
	obj.add_event(current_time, name, LinAl::Vector<float, 2>(x, y));
}

void Animation::Loader::event_vector3(const std::string& name, float x, float y, float z)
{
	obj.add_event(current_time, name, LinAl::Vector<float, 3>(x, y, z));
}

void Animation::Loader::event_vector4(const std::string& name, float x, float y, float z, float w)
{
	obj.add_event(current_time, name, LinAl::Vector<float, 4>(x, y, z, w));
}

// Rounded to the nearest microsecond, so that 0.7 is 700000 µs.
void Animation::Loader::interval(float value)
{
	// saturated_sum holds an oversized total at the limit instead of letting it wrap.
	current_time = saturated_sum(current_time, Time::usec*std::round(static_cast<double>(value)*1e6));
}

void Animation::Loader::keyframe_named(const std::string& name)
{
	add_keyframe(named_keyframe(name));
}

void Animation::Loader::keyframe_inline()
{
	add_keyframe(inline_keyframe());
}

void Animation::Loader::looping(bool value)
{
	obj.looping = value;
}

void Animation::Loader::slopes(float start, float end)
{
	// A control key frame already shapes the segment it opens.
	if(!obj.keyframes.empty() && obj.keyframes.back().control)
		throw std::logic_error("can't use both slopes and control keyframes in same segment");
	slopes_state = SLOPES_GIVEN;
	start_slope = start;
	end_slope = end;
}

RefPtr<const KeyFrame> Animation::Loader::named_keyframe(const std::string& name)
{
	return borrowed(get_collection().get<KeyFrame>(name));
}

// Given the previous key frame, for the angles of its "rotation" statements.
RefPtr<const KeyFrame> Animation::Loader::inline_keyframe()
{
	auto keyframe = std::make_unique<KeyFrame>();
	// The key frame loader gets the collection when this loader has one.
	auto loader = (coll ? std::make_unique<KeyFrame::Loader>(*keyframe, *coll) : std::make_unique<KeyFrame::Loader>(*keyframe));
	if(!obj.keyframes.empty())
		loader->set_previous(*obj.keyframes.back().keyframe);
	load_sub_with(*loader);
	// Wrapped without keep(), unlike borrowed key frames.
	return RefPtr<const KeyFrame>(keyframe.release());
}

// Slopes given for the segment, or carried from the one before.
void Animation::Loader::add_keyframe(const RefPtr<const KeyFrame>& keyframe)
{
	// Given or carried slopes send the segment through append_with_slopes, and a carried state
	// asks it for the previous segment's tangent.
	if(slopes_state)
		obj.append_with_slopes(current_time, keyframe, start_slope, end_slope, slopes_state==SLOPE_CARRIED);
	else
		obj.append(current_time, keyframe, false);
	// The end slope becomes the next segment's start slope, the end slope goes back to 1, and the
	// state moves on one step.
	start_slope = end_slope;
	end_slope = 1.0f;
	slopes_state = (slopes_state*2)&3;
}

// A control key frame shapes its segment itself.
void Animation::Loader::drop_carried_slope()
{
	// A carried slope is discarded, while slopes given for this segment remain and refuse the
	// control key frame.
	slopes_state &= SLOPES_GIVEN;
	if(slopes_state)
		throw std::logic_error("can't use both slopes and control keyframes in same segment");
}

void Animation::Loader::add_control_keyframe(const RefPtr<const KeyFrame>& keyframe)
{
	obj.append(current_time, keyframe, true);

	// The statement's source and line are kept for the error finish raises over a trailing control
	// key frame.
	const DataFile::Statement& statement = get_current_statement();
	control_source = statement.source;
	control_line = statement.line;
	start_slope = end_slope;
	end_slope = 1.0f;
	slopes_state = (slopes_state*2)&3;
}

} // namespace Vyn::GL
