#include "demoscene/countdown_screen.h"

#include <stdexcept>
#include <vector>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "resources_fixture.h"
#include "tests/gl/expect_error.h"

using namespace Vyn;
using namespace DemoSceneTest;

namespace {

using CountdownScreenTest = ResourcesTest;

struct Viewport
{
	int x, y, width, height;
};

Viewport viewport()
{
	GLint v[4] = { };
	glGetIntegerv(GL_VIEWPORT, v);
	return Viewport{ v[0], v[1], v[2], v[3] };
}

// Whether each pixel of a column (bottom row first) is lit.
std::vector<bool> lit_column(int x)
{
	const Viewport v = viewport();
	std::vector<unsigned char> rgba(4*v.height);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(v.x+x, v.y, 1, v.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
	std::vector<bool> lit;
	for(int i=0; i<v.height; ++i)
		lit.push_back(rgba[4*i]>128);
	return lit;
}

// The middle of each run of lit pixels, in pixels from the bottom edge.
std::vector<float> run_centres(const std::vector<bool>& lit)
{
	std::vector<float> centres;
	for(unsigned i=0; i<lit.size(); )
	{
		if(!lit[i])
		{
			++i;
			continue;
		}
		unsigned end = i;
		while(end<lit.size() && lit[end])
			++end;
		centres.push_back((i+end)/2.0f);
		i = end;
	}
	return centres;
}

void clear_to_white()
{
	glClearColor(1, 1, 1, 1);
	glClear(GL_COLOR_BUFFER_BIT);
	glClearColor(0, 0, 0, 0);
}

TEST_F(CountdownScreenTest, NeedsTheUiItems)
{
	copy_data();
	make_resources();
	Vyn::Test::expect_error<std::runtime_error>([&] { DemoScene::CountdownScreen screen(*resources); }, "no ui font");
}

/* The spaces of each line are bars on its baseline at the middle; "5" and
"4" are squares far left and far right on the first line. */
TEST_F(CountdownScreenTest, ThreeCentredLinesStretchedOverTheWindow)
{
	make_ui_resources();
	DemoScene::CountdownScreen screen(*resources);
	const Viewport v = viewport();
	const float line_pixels = 57.6f/1080*v.height;
	const float middle = v.height/2.0f;

	clear_to_white();
	screen.render();
	// Cleared to black; the first line is empty until the first update.
	const std::vector<float> before = run_centres(lit_column(v.width/2));
	ASSERT_EQ(before.size(), 2u);
	EXPECT_NEAR(before[1], middle, 0.75f);
	EXPECT_NEAR(before[0], middle-line_pixels, 0.75f);

	screen.update(5);
	screen.render();
	const std::vector<float> centres = run_centres(lit_column(v.width/2));
	ASSERT_EQ(centres.size(), 3u);
	EXPECT_NEAR(centres[2], middle+line_pixels, 0.75f);
	EXPECT_NEAR(centres[1], middle, 0.75f);
	EXPECT_NEAR(centres[0], middle-line_pixels, 0.75f);

	// The "5" at -11.5 and the "4" at 11.5 text units from the middle, 48 each, of 1920.
	const int left = static_cast<int>(v.width*(0.5f-11.5f*48/1920));
	const int right = static_cast<int>(v.width*(0.5f+11.5f*48/1920));
	const auto top_line_lit = [&](int x) { return run_centres(lit_column(x))==std::vector<float>{ centres[2] }; };
	EXPECT_TRUE(top_line_lit(left));
	EXPECT_FALSE(top_line_lit(right));

	screen.update(5);
	screen.update(4);
	screen.render();
	EXPECT_FALSE(top_line_lit(left));
	EXPECT_TRUE(top_line_lit(right));
}

} // namespace
