/*
 * Tests ColorFadeAction through a subclass whose target colour is a plain field and which records
 * every colour the fade sets. The tests call start, tick and end by hand. They check the
 * smoothstep blend, that a fully transparent end keeps the other end's hue, that each start reads
 * the target's colour again, and what interpolate does before any start.
 */
#include "demoscene/color_fade_action.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Vyn;
using namespace Vyn::DemoScene;

namespace {

// A target whose colour is whatever the fade set last.
class FadeOfTarget: public ColorFadeAction
{
public:
	GL::Color color;
	std::vector<GL::Color> set;

	// The base class gets only the destination colour; the starting colour comes from the target
	// through get_color when a segment starts.
	FadeOfTarget(const GL::Color& from, const GL::Color& to): ColorFadeAction(to), color(from) { }

	void validate() const override { }
	using ColorFadeAction::interpolate;

private:
	const GL::Color& get_color() const override { return color; }
	void set_color(const GL::Color& c) override
	{
		color = c;
		// Keeps every colour in order, so a test can check the first, middle and last colour of
		// each run.
		set.push_back(c);
	}
};

// Starts at beat 0 for 2 beats, ticks one beat, then ends: the middle colour lands halfway, where
// smoothstep gives 0.5.
void run_segment(FadeOfTarget& fade)
{
	fade.start(0, 2);
	fade.tick(1, 1);
	fade.end(2);
}

} // namespace

TEST(ColorFadeActionTest, BlendsOnTheSmoothstepCurve)
{
	FadeOfTarget fade(GL::Color(0, 0, 0, 1), GL::Color(1, 0.5f, 0, 0.5f));
	fade.start(0, 4);
	fade.tick(1, 1);  // smoothstep(0.25) = 0.15625
	fade.end(4);
	ASSERT_EQ(fade.set.size(), 3u);
	EXPECT_EQ(fade.set[0], GL::Color(0, 0, 0, 1));
	// At 0.15625 of the way from (0,0,0,1) to (1,0.5,0,0.5): r is 0.15625, g is 0.5 × 0.15625 =
	// 0.078125, and alpha is 1 − 0.5 × 0.15625 = 0.921875.
	EXPECT_EQ(fade.set[1], GL::Color(0.15625f, 0.078125f, 0, 0.921875f));
	EXPECT_EQ(fade.set[2], GL::Color(1, 0.5f, 0, 0.5f));
}

TEST(ColorFadeActionTest, TransparencyKeepsTheOtherHue)
{
	const struct
	{
		const char* name;
		GL::Color from, to, first, middle, last;
	} cases[] = {
		{ "in from transparent", GL::Color(0, 0, 0, 0), GL::Color(1, 1, 1, 1),
			GL::Color(1, 1, 1, 0), GL::Color(1, 1, 1, 0.5f), GL::Color(1, 1, 1, 1) },
		{ "out to transparent", GL::Color(0.2f, 0.4f, 0.6f, 1), GL::Color(0, 0, 0, 0),
			GL::Color(0.2f, 0.4f, 0.6f, 1), GL::Color(0.2f, 0.4f, 0.6f, 0.5f), GL::Color(0.2f, 0.4f, 0.6f, 0) },
	};
	// Halfway, a transparent end changes only alpha: fading in from (0,0,0,0) gives (1,1,1,0.5),
	// not a grey.
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.name);
		FadeOfTarget fade(c.from, c.to);
		run_segment(fade);
		ASSERT_EQ(fade.set.size(), 3u);
		EXPECT_EQ(fade.set[0], c.first);
		EXPECT_EQ(fade.set[1], c.middle);
		EXPECT_EQ(fade.set[2], c.last);
	}
}

TEST(ColorFadeActionTest, EveryStartTakesTheTargetsColourAnew)
{
	// A named fade out scheduled twice, the target recoloured in between.
	FadeOfTarget fade(GL::Color(1, 0, 0, 1), GL::Color(0, 0, 0, 0));
	run_segment(fade);
	EXPECT_EQ(fade.color, GL::Color(1, 0, 0, 0));

	// After the first run the target is recoloured blue, so set[3], the first colour of the second
	// run, must be that blue rather than the first run's final red.
	fade.color = GL::Color(0, 0, 1, 1);
	run_segment(fade);
	EXPECT_EQ(fade.set[3], GL::Color(0, 0, 1, 1));
	EXPECT_EQ(fade.color, GL::Color(0, 0, 1, 0));
}

TEST(ColorFadeActionTest, BeforeAnyStartItBlendsFromWhite)
{
	FadeOfTarget fade(GL::Color(0, 0, 0, 1), GL::Color(0, 0, 0, 1));
	// With no start, the blend begins at white: a quarter of the way to opaque black gives 0.75 in
	// each channel.
	fade.interpolate(0.25f, 0);
	EXPECT_EQ(fade.color, GL::Color(0.75f, 0.75f, 0.75f, 1));
}
