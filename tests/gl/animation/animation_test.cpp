/*
 * Exercises the animation timeline: key frames placed at times, control key frames and slopes that
 * shape each segment, events, uniforms and armatures, built both in code and from text. The
 * helpers sample an Animation by advancing a fresh Iterator from time zero and reading the x
 * translation out of its matrix. Speeds are one-sided finite differences over a millisecond. A
 * Recorder observer collects dispatched event names and values in order. The AnimationLoading
 * fixture registers key frame, armature and pose types over a builtin source, so loaded text can
 * name objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/key_error.h"
#include "datafile/builtin_source.h"
#include "datafile/collection.h"
#include "gl/animation/animation.h"
#include "gl/animation/animation_event_observer.h"
#include "gl/invalid_operation.h"
#include "line_animation.h"
#include "load_text.h"
#include "near.h"

namespace {

using testing::HasSubstr;
using Vyn::Variant;
using Vyn::GL::Animation;
using Vyn::GL::Armature;
using Vyn::GL::KeyFrame;
using Vyn::GL::Matrix;
using Vyn::GL::Placeable;
using Vyn::GL::Pose;
using Vyn::GL::Transform;
using Vyn::GL::Testing::LineAnimation;
using Vyn::GL::Testing::at_x;
using Vyn::GL::Testing::expect_near;
using Vyn::GL::Testing::load_error;
using Duration = Vyn::Time::Duration;
using Vector3 = Transform::Vector3;
using Vector2 = Vyn::LinAl::Vector<float, 2>;
using Vector4 = Vyn::LinAl::Vector<float, 4>;

// The tests treat sec as 1000000 Duration units: Duration(500000) is half a second, and a 2 s loop
// wraps by the remainder modulo 2000000.
constexpr Duration sec = Vyn::Time::sec;

Duration seconds(double s)
{
	// Scales sec by a fractional count, so seconds(0.5) is half a second, for sampling between
	// whole seconds.
	return sec*s;
}

Animation::Iterator iterator_at(const Animation& animation, double s)
{
	// Every sample starts a new iterator at zero and steps once, so one sample's iterator state
	// never affects another.
	Animation::Iterator i(animation);
	i += seconds(s);
	return i;
}

// The x of the position at a time, read through an iterator.
float x_at(const Animation& animation, double s)
{
	// Index 12 of the matrix elements holds the x translation; key frames made with at_x(0) and
	// at_x(6) read back here as 0 and 6.
	return iterator_at(animation, s).get_matrix()[12];
}

// The speed of x on either side of a time.
float speed_before(const Animation& animation, double s)
{
	// A backward difference over 1 ms: for the straight line from 0 to 6 in 2 s, (3-2.997)/0.001
	// gives 3 per second. Being one-sided, it does not average across a kink at s.
	const double h = 1e-3;
	return (x_at(animation, s)-x_at(animation, s-h))/h;
}

float speed_after(const Animation& animation, double s)
{
	const double h = 1e-3;
	// A forward difference, so at s = 0 it reads only times inside the animation and shows the
	// start tangent alone.
	return (x_at(animation, s+h)-x_at(animation, s))/h;
}

struct Recorder: Vyn::GL::AnimationEventObserver
{
	std::vector<std::string> names;
	std::vector<Variant> values;

	// These iterators are dispatched without a placeable, so every event is expected to arrive
	// with a null one.
	void on_event(Placeable* placeable, const std::string& name, const Variant& value) override
	{
		EXPECT_EQ(placeable, nullptr);
		names.push_back(name);
		values.push_back(value);
	}
};

// The message of the exception of type E that f throws.
template<typename E>
std::string error_of(const std::function<void()>& f)
{
	// E is caught before std::exception, so its message comes back unchanged. Any other standard
	// exception is prefixed so that a wrong type fails the comparison visibly, and an exception
	// outside std::exception propagates.
	try
	{
		f();
	}
	catch(const E& e)
	{
		return e.what();
	}
	catch(const std::exception& e)
	{
		return std::string("other exception: ")+e.what();
	}
	return "nothing thrown";
}

// Key frames, armatures and poses by name, as the resource collection gives them.
class AnimationLoading: public testing::Test
{
protected:
	// Declared before collection, so it is constructed first and destroyed after it.
	Vyn::DataFile::BuiltinSource source;
	Vyn::DataFile::Collection collection;

	AnimationLoading()
	{
		collection.add_type<KeyFrame>().set_keyword("keyframe").add_suffix(".kframe");
		collection.add_type<Armature>().set_keyword("armature").add_suffix(".arma");
		collection.add_type<Pose>().set_keyword("pose");
		collection.add_source(source);
		source.add_object("zero.kframe", "position 0 0 0;");
		source.add_object("six.kframe", "position 6 0 0;");
		// The arm link takes index 3, which the pose-matrix test relies on: index 3 exists and 4
		// lies past the largest index.
		source.add_object("arm.arma", "link \"root\" { }; link \"arm\" { parent \"root\"; index 3; };");
		// The pose names arm.arma, so loading it yields the collection's own armature object, as
		// the armature test compares by address.
		source.add_object("bent.pose", "armature \"arm.arma\"; link \"arm\" { rotation 1 0 0 1; };");
	}

	std::string load(Animation& animation, const std::string& text)
	{
		// Passing the collection lets the loader resolve quoted names. load_error yields an empty
		// string on success, or a message beginning with the location, for example "test:3:".
		Animation::Loader loader(animation, collection);
		return load_error(loader, text);
	}
};

} // namespace

// The three cases cover a linear segment, slopes set in code through the third argument, and
// slopes set by the loaded "slopes 0 0" statement.
TEST_F(AnimationLoading, TwoKeyFramesMoveAtConstantSpeedOrWithTheirSlopes)
{
	const KeyFrame zero = at_x(0);
	const KeyFrame six = at_x(6);
	Animation plain;
	plain.add_keyframe(Duration(0), zero);
	plain.add_keyframe(2*sec, six);
	Animation flat;
	flat.add_keyframe(Duration(0), zero);
	flat.add_keyframe(2*sec, six, 0);
	Animation loaded_flat;
	ASSERT_EQ(load(loaded_flat, "keyframe \"zero.kframe\"; interval 2; slopes 0 0; keyframe \"six.kframe\";"), "");

	// end_speed is the expected speed at both ends: 6 over 2 s gives 3 for the plain line, and
	// zero slopes give 0.
	const struct { const char* name; const Animation& animation; float end_speed; } cases[] = {
		{ "plain", plain, 3 },
		{ "slopes 0 0", flat, 0 },
		{ "loaded slopes 0 0", loaded_flat, 0 } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(c.animation.get_duration(), 2*sec);
		EXPECT_NEAR(x_at(c.animation, 0), 0, 1e-6f);
		// Even with flat ends the ease is symmetric, so it still passes 3 at the midpoint.
		EXPECT_NEAR(x_at(c.animation, 1), 3, 1e-5f);
		EXPECT_NEAR(x_at(c.animation, 2), 6, 1e-5f);
		EXPECT_NEAR(speed_after(c.animation, 0), c.end_speed, 0.01f);
		EXPECT_NEAR(speed_before(c.animation, 2), c.end_speed, 0.01f);
	}
}

TEST(Animation, AControlKeyFrameRaisesItsQuadraticToACubic)
{
	const KeyFrame zero = at_x(0);
	const KeyFrame three = at_x(3);
	Animation animation;
	animation.add_keyframe(Duration(0), zero);
	// A single control frame at 3 between two frames at 0 gives a quadratic 0, 3, 0. Its cubic
	// form puts the inner points two thirds of the way toward 3, giving 2 and 2.
	animation.add_control_keyframe(three);
	animation.add_keyframe(sec, zero);
	EXPECT_EQ(animation.get_duration(), sec);
	// The points 0, 2, 2, 0.
	EXPECT_NEAR(x_at(animation, 0.5), 1.5f, 1e-6f);
	// At t = 0.25: 3·0.75²·0.25·2 + 3·0.75·0.25²·2 = 0.84375 + 0.28125 = 1.125. At t = 0.5:
	// (0+6+6+0)/8 = 1.5.
	EXPECT_NEAR(x_at(animation, 0.25), 1.125f, 1e-6f);
}

TEST(Animation, ThreeControlKeyFramesInARowAreTooMany)
{
	const KeyFrame zero = at_x(0);
	const KeyFrame one = at_x(1);
	Animation animation;
	animation.add_keyframe(Duration(0), zero);
	for(unsigned i=0; i<3; ++i)
		animation.add_control_keyframe(one);
	// Here the error is a std::logic_error, unlike the invalid_argument and invalid_operation
	// checked for refused arguments and call order in the next test.
	EXPECT_EQ(error_of<std::logic_error>([&] { animation.add_keyframe(sec, one); }), "too many control keyframes");
	// The key frame stays; no curve could be made, so nothing moves.
	EXPECT_EQ(animation.get_duration(), sec);
	expect_near(iterator_at(animation, 0.5).get_matrix(), Matrix());
}

TEST(Animation, RefusedKeyFramesLeaveTheAnimationUnchanged)
{
	Armature armature;
	armature.add_link();
	Armature other;
	const Pose pose(armature);
	const Pose other_pose(other);
	KeyFrame plain = at_x(0);
	KeyFrame posed = at_x(0);
	posed.set_pose(pose);
	KeyFrame other_posed = at_x(1);
	other_posed.set_pose(other_pose);
	KeyFrame vector_uniform = at_x(1);
	// The float_uniform and vector_uniform frames share the name "u" with sizes 1 and 2, which the
	// uniform-size cases rely on.
	vector_uniform.set_uniform("u", KeyFrame::AnimatedUniform(2, 1, 2, 0, 0));
	KeyFrame float_uniform = at_x(0);
	float_uniform.set_uniform("u", KeyFrame::AnimatedUniform(1, 1, 0, 0, 0));

	using Invalid = std::invalid_argument;
	using Operation = Vyn::GL::invalid_operation;
	// In each case exactly one of the two message strings is set, and that choice decides which
	// exception type error_of expects. The expected message is the name of the refusing method.
	const struct
	{
		const char* name;
		std::function<void(Animation&)> refused;
		std::string invalid_argument;
		std::string invalid_operation;
	} cases[] = {
		{ "first not at zero", [&](Animation& a) { a.add_keyframe(Duration(1), plain); }, "Animation::add_keyframe", "" },
		{ "control first", [&](Animation& a) { a.add_control_keyframe(plain); }, "", "Animation::add_control_keyframe" },
		{ "earlier", [&](Animation& a) { a.add_keyframe(Duration(0), posed); a.add_keyframe(Duration(-1), plain); }, "Animation::add_keyframe", "" },
		{ "other armature", [&](Animation& a) { a.add_keyframe(Duration(0), posed); a.add_keyframe(sec, other_posed); }, "Animation::add_keyframe", "" },
		{ "other armature, with slopes", [&](Animation& a) { a.add_keyframe(Duration(0), posed); a.add_keyframe(sec, other_posed, 0.5f); }, "Animation::add_keyframe", "" },
		{ "other uniform size", [&](Animation& a) { a.add_keyframe(Duration(0), float_uniform); a.add_keyframe(sec, vector_uniform); }, "Animation::add_keyframe", "" },
		{ "other uniform size, with slopes", [&](Animation& a) { a.add_keyframe(Duration(0), float_uniform); a.add_keyframe(sec, vector_uniform, 0, 2); }, "Animation::add_keyframe", "" },
		{ "slopes after a control", [&](Animation& a) { a.add_keyframe(Duration(0), plain); a.add_control_keyframe(plain); a.add_keyframe(sec, plain, 1); }, "", "Animation::add_keyframe" },
		{ "another armature set", [&](Animation& a) { a.add_keyframe(Duration(0), posed); a.set_armature(armature); a.set_armature(other); }, "", "Animation::set_armature" } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.name);
		Animation animation;
		// The steps before the refused one succeed; the last one is refused.
		if(!c.invalid_argument.empty())
			EXPECT_EQ(error_of<Invalid>([&] { c.refused(animation); }), c.invalid_argument);
		else
			EXPECT_EQ(error_of<Operation>([&] { c.refused(animation); }), c.invalid_operation);
		// The accepted steps add at most a frame at zero, so a zero duration shows the refused
		// frame was not appended. At most one uniform shows the refused frame's uniform was not
		// registered either.
		EXPECT_EQ(animation.get_duration(), Duration(0));
		EXPECT_LE(animation.get_n_uniforms(), 1u);
	}
}

TEST_F(AnimationLoading, AnEndTangentCarriesIntoTheNextSegmentUnlessAControlKeyFrameFollows)
{
	// The first segment ends twice as steep as its line, at 6 per second; the second rises 1 in 1 s.
	const std::string first = "keyframe { position 0 0 0; uniforms { uniform \"u\" 0; }; }; interval 2; slopes 1 2;"
		"keyframe { position 6 0 0; uniforms { uniform \"u\" 6; }; };";
	const std::string last = "interval 1; keyframe { position 7 0 0; uniforms { uniform \"u\" 7; }; };";
	const struct { const char* name; std::string text; float start_speed; } cases[] = {
		{ "carried", first+last, 6 },
		// The control key frame at the shared key frame's value starts the segment flat.
		{ "dropped", first+"control_keyframe { position 6 0 0; uniforms { uniform \"u\" 6; }; };"+last, 0 } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.name);
		Animation animation;
		ASSERT_EQ(load(animation, c.text), "");
		// Both cases reach the shared frame at 6 per second; they differ only after it.
		EXPECT_NEAR(speed_before(animation, 2), 6, 0.02f);
		EXPECT_NEAR(speed_after(animation, 2), c.start_speed, 0.02f);
		// Whether the tangent is carried or dropped, the second segment still ends at 7 at 3 s.
		EXPECT_NEAR(x_at(animation, 3), 7, 1e-5f);

		const float h = 1e-3f;
		// The uniform "u" follows the same numbers as x, at index 0 as the only uniform, so its
		// forward difference at 2 s must match the position's start speed.
		const float u_speed = (iterator_at(animation, 2+h).get_uniform(0).values[0]-iterator_at(animation, 2).get_uniform(0).values[0])/h;
		EXPECT_NEAR(u_speed, c.start_speed, 0.02f);
	}
}

TEST_F(AnimationLoading, SlopesAndControlKeyFramesDoNotShareASegment)
{
	// The two texts put the control frame before and after the slopes statement; both orders are
	// refused.
	for(const char* text: {
		"keyframe \"zero.kframe\"; control_keyframe \"six.kframe\"; slopes 1 1; interval 1; keyframe \"six.kframe\";",
		"keyframe \"zero.kframe\"; slopes 1 1; control_keyframe \"six.kframe\"; interval 1; keyframe \"six.kframe\";" })
	{
		Animation animation;
		EXPECT_THAT(load(animation, text), HasSubstr("can't use both slopes and control keyframes in same segment")) << text;
	}
}

TEST_F(AnimationLoading, AControlKeyFrameAfterTheLastKeyFrameIsRefusedWithItsLocation)
{
	Animation animation;
	EXPECT_EQ(load(animation, "keyframe \"zero.kframe\";\ninterval 1;\ncontrol_keyframe \"six.kframe\";\nevent \"e\";"),
		"test:3: std::logic_error (control keyframe after the last keyframe)");
}

TEST_F(AnimationLoading, IntervalsRoundToTheNearestMicrosecondAndMayGoBack)
{
	Animation animation;
	// 0.7 s becomes 700000. 0.0000004 s rounds to 0, so the last frame sits at 0.7 s as well and
	// the duration stays 700000.
	ASSERT_EQ(load(animation, "keyframe \"zero.kframe\"; interval 0.7; keyframe \"six.kframe\"; interval 0.0000004; keyframe \"six.kframe\";"), "");
	EXPECT_EQ(animation.get_duration(), Duration(700000));

	Animation back;
	// The negative interval parses, but the earlier time it gives is refused by add_keyframe,
	// whose name appears in the error.
	EXPECT_THAT(load(back, "keyframe \"zero.kframe\"; interval 1; keyframe \"six.kframe\"; interval -0.5; keyframe \"six.kframe\";"),
		HasSubstr("Animation::add_keyframe"));
}

TEST(Animation, LoopingWrapsIntoTheDurationAndReportsEventsOnce)
{
	LineAnimation line(2, 2*sec);
	Animation& animation = line.animation;
	animation.set_looping(true);
	animation.add_event(Duration(500000), "e");

	const struct { const char* name; Duration step; Duration elapsed; } cases[] = {
		{ "5 s", 5*sec, sec },
		{ "-0.5 s", Duration(-500000), Duration(1500000) },
		{ "a whole duration", 2*sec, Duration(0) },
		{ "many durations", Duration(1000000000000000LL+250000), Duration(250000) },
		{ "the largest", Duration(LLONG_MAX), Duration(LLONG_MAX%2000000) },
		{ "the smallest", Duration(LLONG_MIN), Duration(LLONG_MIN%2000000+2000000) } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.name);
		Animation::Iterator i(animation);
		i += c.step;
		EXPECT_EQ(i.get_elapsed(), c.elapsed);
		// A looping animation never reports an end, whatever the step.
		EXPECT_FALSE(i.is_end());
	}

	Animation::Iterator i(animation);
	Recorder recorder;
	i += 5*sec;
	i.dispatch_events(recorder);
	// After 5 s wraps to 1 s, the line's x reads 1.
	EXPECT_NEAR(i.get_matrix()[12], 1, 1e-6f);
	i += sec;
	i.dispatch_events(recorder);
	// The first 5 s step alone passes 0.5 s three times, at 0.5, 2.5 and 4.5 s, yet the event is
	// reported once in total.
	EXPECT_EQ(recorder.names, std::vector<std::string>{ "e" });
}

TEST(Animation, ANonLoopingAnimationEndsAtItsDurationWithItsLastEvents)
{
	LineAnimation line(2, 2*sec);
	Animation& animation = line.animation;
	// Events are added out of time order, with the latest first.
	animation.add_event(2*sec, "end");
	animation.add_event(sec, "late");
	animation.add_event(Duration(500000), "early");

	Animation::Iterator i(animation);
	Recorder recorder;
	i += Duration(750000);
	// Dispatch waits at the first event still to come, whatever follows it.
	i.dispatch_events(recorder);
	EXPECT_TRUE(recorder.names.empty());
	i += Duration(750000);
	i.dispatch_events(recorder);
	EXPECT_FALSE(i.is_end());
	i += Duration(1500000);
	i.dispatch_events(recorder);
	// Stepping to 3 s stops at the 2 s duration.
	EXPECT_EQ(i.get_elapsed(), 2*sec);
	EXPECT_TRUE(i.is_end());
	// All three arrive together, once the end is reached, in the order they were added rather than
	// in time order.
	EXPECT_EQ(recorder.names, (std::vector<std::string>{ "end", "late", "early" }));
	EXPECT_NEAR(i.get_matrix()[12], 2, 1e-6f);

	Animation::Iterator back(animation);
	back += Duration(-1000000);
	// Stepping backward is not clamped at zero, and the position continues the line to x = -1.
	EXPECT_EQ(back.get_elapsed(), Duration(-1000000));
	EXPECT_NEAR(back.get_matrix()[12], -1, 1e-6f);

	Animation empty;
	Animation::Iterator never(empty);
	never += 5*sec;
	// An animation without key frames has zero duration, and its iterator neither advances nor
	// ends; the matrix stays the identity.
	EXPECT_EQ(never.get_elapsed(), Duration(0));
	EXPECT_FALSE(never.is_end());
	expect_near(never.get_matrix(), Matrix());
}

TEST_F(AnimationLoading, EventsCarryTheirValues)
{
	Animation animation;
	// Events take the time reached so far: "none" is at 0 s, and the rest are at 1 s after
	// "interval 1" and before the second key frame.
	ASSERT_EQ(load(animation, "keyframe \"zero.kframe\"; event \"none\"; interval 1; event \"int\" 3; event \"float\" 1.5;"
		"event \"two\" 1 2; event \"three\" 1 2 3; event \"four\" 1 2 3 4; keyframe \"six.kframe\";"), "");
	Animation::Iterator i(animation);
	Recorder recorder;
	// Dispatching before any step reports the events at time zero.
	i.dispatch_events(recorder);
	ASSERT_EQ(recorder.names, std::vector<std::string>{ "none" });
	EXPECT_FALSE(recorder.values[0].holds<int>());

	i += sec;
	i.dispatch_events(recorder);
	ASSERT_EQ(recorder.names, (std::vector<std::string>{ "none", "int", "float", "two", "three", "four" }));
	// The count and form of numbers choose the type: one integer gives an int, one decimal a
	// float, and two to four numbers a vector of that size.
	EXPECT_EQ(recorder.values[1].value<int>(), 3);
	EXPECT_EQ(recorder.values[2].value<float>(), 1.5f);
	EXPECT_EQ(recorder.values[3].value<Vector2>()[1], 2);
	EXPECT_EQ(recorder.values[4].value<Vector3>()[2], 3);
	EXPECT_EQ(recorder.values[5].value<Vector4>()[3], 4);
}

TEST_F(AnimationLoading, UniformsAreIndexedInOrderOfFirstAppearance)
{
	Animation animation;
	ASSERT_EQ(load(animation, "keyframe { uniforms { uniform \"b\" 0 0; uniform \"a\" 2; }; }; interval 1;"
		"keyframe { uniforms { uniform \"only\" 5; uniform \"a\" 4; uniform \"b\" 2 4; }; }; interval 1;"
		"keyframe { uniforms { uniform \"b\" 4 8; }; };"), "");
	// Indices come out as a, b, only, although b is written before a in the first key frame.
	ASSERT_EQ(animation.get_n_uniforms(), 3u);
	EXPECT_EQ(animation.get_uniform_name(0), "a");
	EXPECT_EQ(animation.get_uniform_name(1), "b");
	EXPECT_EQ(animation.get_uniform_name(2), "only");
	EXPECT_EQ(animation.get_uniform_index("only"), 2u);

	const Animation::Iterator i = iterator_at(animation, 0.5);
	const KeyFrame::AnimatedUniform a = i.get_uniform(0);
	EXPECT_EQ(a.size, 1u);
	// a goes from 2 to 4 over the first second, so it is 3 at 0.5 s. b's second component goes
	// from 0 to 4, so it is 2 there.
	EXPECT_NEAR(a.values[0], 3, 1e-6f);
	const KeyFrame::AnimatedUniform b = i.get_uniform(1);
	EXPECT_EQ(b.size, 2u);
	EXPECT_NEAR(b.values[1], 2, 1e-6f);
	// A uniform of one key frame has no segment: zeros.
	const KeyFrame::AnimatedUniform only = iterator_at(animation, 1).get_uniform(2);
	EXPECT_EQ(only.size, 1u);
	EXPECT_EQ(only.values[0], 0);

	// Both bad indices throw out_of_range naming the method, while an unknown name throws
	// key_error quoting the name.
	EXPECT_EQ(error_of<std::out_of_range>([&] { i.get_uniform(3); }), "Animation::Iterator::get_uniform");
	EXPECT_EQ(error_of<std::out_of_range>([&] { animation.get_uniform_name(3); }), "Animation::get_uniform_name");
	EXPECT_THAT(error_of<Vyn::key_error>([&] { animation.get_uniform_index("c"); }), HasSubstr("\"c\""));
}

TEST_F(AnimationLoading, ArmaturesComeFromPosesOrByName)
{
	Animation posed;
	ASSERT_EQ(load(posed, "keyframe { pose \"bent.pose\"; };"), "");
	const Armature& arm = collection.get<Armature>("arm.arma");
	// The armature comes from the pose's armature statement and is the very object in the
	// collection.
	EXPECT_EQ(posed.get_armature(), &arm);
	const Animation::Iterator i(posed);
	// Index 3 is a real link of arm.arma, so the call gets past the range check to the
	// unimplemented part. Index 4 is past the largest index.
	EXPECT_EQ(error_of<std::logic_error>([&] { i.get_pose_matrix(3); }), "pose animations are currently unimplemented");
	EXPECT_EQ(error_of<std::out_of_range>([&] { i.get_pose_matrix(4); }), "Animation::Iterator::get_pose_matrix");

	Animation named;
	ASSERT_EQ(load(named, "armature \"arm.arma\";"), "");
	EXPECT_EQ(named.get_armature(), &arm);

	Animation bare;
	// Without an armature, asking for a pose matrix is refused as an invalid operation rather than
	// an index error.
	EXPECT_EQ(error_of<Vyn::GL::invalid_operation>([&] { Animation::Iterator(bare).get_pose_matrix(0); }), "Animation::Iterator::get_pose_matrix");
}

TEST(Animation, WithoutACollectionOnlyInlineKeyFramesLoad)
{
	// Each text needs a name looked up: an armature, a key frame, or a control key frame after an
	// inline frame. All of them fail without a collection.
	for(const char* text: { "armature \"arm.arma\";", "keyframe \"zero.kframe\";", "keyframe { position 0 0 0; }; control_keyframe \"six.kframe\";" })
	{
		Animation animation;
		Animation::Loader loader(animation);
		EXPECT_THAT(load_error(loader, text), HasSubstr("no_collection (Vyn::GL::Animation)")) << text;
	}

	Animation animation;
	Animation::Loader loader(animation);
	// Inline key frames and plain statements such as looping load without a collection.
	EXPECT_EQ(load_error(loader, "looping true; keyframe { position 1 2 3; };"), "");
	EXPECT_TRUE(animation.is_looping());
	// A single key frame holds its placement.
	expect_near(iterator_at(animation, 5).get_matrix(), Matrix::translation(Vector3(1, 2, 3)));
}
