/*
 * Tests InterpolationAction through a subclass that records each interpolate call as the text
 * "value delta". Each test drives start, tick and end by hand and compares the recorded calls.
 */
#include "demoscene/interpolation_action.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

#include "recording_action.h"

using namespace Vyn::DemoScene;
using namespace DemoSceneTest;
using ::testing::ElementsAreArray;

namespace {

class RecordingInterpolation: public InterpolationAction
{
public:
	Calls calls;

	explicit RecordingInterpolation(int mode): InterpolationAction(mode) { }

	void validate() const override { }

private:
	// delta is the change in value since the previous call, as the recorded pairs show.
	void interpolate(float value, float delta) override
	{
		std::ostringstream text;
		text << value << ' ' << delta;
		calls.push_back(text.str());
	}
};

} // namespace

TEST(InterpolationActionTest, RunsFromZeroToOneOverTheSegment)
{
	const struct
	{
		const char* name;
		int mode;
		Calls expected;
	} cases[] = {
		{ "linear", 0, { "0 0", "0.25 0.25", "1 0.75", "1 0" } },
		{ "linear for any mode but 1", 2, { "0 0", "0.25 0.25", "1 0.75", "1 0" } },
		{ "smoothstep, delta on the curve", 1, { "0 0", "0.15625 0.15625", "1 0.84375", "1 0" } },
	};
	// A segment from beat 4 lasting 4 beats: the tick to beat 5 gives 0.25 linearly, or 0.15625 in
	// mode 1; the tick to beat 8 reaches 1 with the rest as delta; and end gives 1 with delta 0.
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.name);
		RecordingInterpolation action(c.mode);
		action.start(4, 4);
		action.tick(5, 1);
		action.tick(8, 3);
		action.end(8);
		EXPECT_THAT(action.calls, ElementsAreArray(c.expected));
	}
}

TEST(InterpolationActionTest, AnInstantJumpsToOne)
{
	for(int mode: { 0, 1 })
	{
		RecordingInterpolation action(mode);
		// A zero-length segment starts at 0 and reaches 1 on its tick in both modes.
		action.start(3, 0);
		action.tick(3, 0);
		action.end(3);
		EXPECT_THAT(action.calls, ElementsAreArray<std::string>({ "0 0", "1 1", "1 0" })) << mode;
	}
}

TEST(InterpolationActionTest, EachStartBeginsAnew)
{
	RecordingInterpolation action(0);
	action.start(0, 2);
	action.tick(1, 1);
	// A second start resets the value to 0, and the next delta is measured from there: one beat of
	// a 4-beat segment is 0.25.
	action.start(10, 4);
	action.tick(11, 1);
	EXPECT_THAT(action.calls, ElementsAreArray<std::string>({ "0 0", "0.5 0.5", "0 0", "0.25 0.25" }));
}
