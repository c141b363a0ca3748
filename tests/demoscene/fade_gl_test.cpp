/*
 * Tests the fade action in a sequence together with FadeOverlay. A small postprocess module is
 * added as "fade.glsl", the overlay is built from the resources, and it is registered in the demo
 * as "top_fade". Fades are loaded from sequence text and ticked at 8 fps while the overlay's
 * colour is sampled each frame. The overlay is also drawn over a one-colour image into the window
 * and read back, and loading with a missing or wrongly typed overlay is checked for its errors.
 */
#include "demoscene/fade.h"

#include <array>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "core/type_mismatch.h"
#include "datafile/exceptions.h"
#include "demo_fixture.h"
#include "demoscene/fade_overlay.h"
#include "recording_action.h"
#include "gl/framebuffer.h"
#include "gl/glsl/module_program.h"
#include "gl/program.h"
#include "gl/renderer.h"
#include "gl/texture_2d.h"

using namespace Vyn;
using namespace Vyn::DemoScene;
using namespace DemoSceneTest;

namespace {

// Blends the image towards the colour's rgb by its alpha.
const char fade_module[] =
	"import postprocess;\n"
	"uniform vec4 color;\n"
	"#pragma VYN stage(fragment)\n"
	"void main()\n"
	"{\n"
	"\tvec4 image = texture(source, texcoord);\n"
	"\tfrag_color = vec4(mix(image.rgb, color.rgb, color.a), 1.0);\n"
	"}\n";

using Rgb = std::array<int, 3>;

class FadeTest: public DemoTest
{
protected:
	std::unique_ptr<FadeOverlay> overlay;
	Calls ignored;
	RecordingAction keep_going{"keep_going", ignored};

	void SetUp() override
	{
		DemoTest::SetUp();
		if(IsSkipped() || HasFatalFailure())
			return;
		// The module mixes the image's rgb towards the colour's rgb by the colour's alpha, so a
		// drawn pixel can be worked out from the overlay colour.
		resources.add<GL::Program>("fade.glsl", new GL::ModuleProgram(fade_module));
		overlay = std::make_unique<FadeOverlay>(resources);
		// Registered as a FadeOverlay*; the fade block looks up its overlay by that exact type.
		demo->add_thing("top_fade", overlay.get());
	}

	void TearDown() override
	{
		// The demo holds a pointer to the overlay, so it goes first.
		demo.reset();
		overlay.reset();
		DemoTest::TearDown();
	}

	void load(const std::string& text)
	{
		add_file("test.seq", text);
		// The demo is passed as the loading context, which is where names in the fade block are
		// looked up.
		DataFile::load(demo->get_sequencer(), resources, "test.seq", static_cast<Demo&>(*demo));
	}

	// The overlay's colour after each frame of a quarter beat.
	std::vector<GL::Color> run_fade(const std::string& fade_block, unsigned frames)
	{
		// One fade inside a segment from beat 0 to beat 1.
		load("segment 0 1 { fade { overlay \"top_fade\"; "+fade_block+" }; };");
		// Keeps the sequence going after the fade.
		demo->get_sequencer().add_action(keep_going, 0, 10);
		std::vector<GL::Color> colors;
		// 8 fps at 120 beats per minute is a quarter beat a frame, so the one-beat fade takes four
		// frames after the first.
		demo->set_fps(8);
		for(unsigned i=0; i<frames; ++i)
		{
			demo->tick();
			colors.push_back(overlay->get_color());
		}
		return colors;
	}

	// Draws the image of one colour through the overlay into the window; the
	// colour in the middle, 0 to 255 a channel.
	Rgb draw_through_overlay(const Rgb& image_color)
	{
		GL::Texture2D image;
		image.storage(GL::RGBA8, 1, 1, 1);
		const unsigned char texel[4] = { static_cast<unsigned char>(image_color[0]),
			static_cast<unsigned char>(image_color[1]), static_cast<unsigned char>(image_color[2]), 255 };
		image.image(0, GL::RGBA, GL::UNSIGNED_BYTE, texel);
		image.set_filter(GL::NEAREST);

		// Draws to the window's own framebuffer, which glReadPixels then reads.
		GL::Framebuffer::system().bind();
		{
			GL::Renderer renderer;
			overlay->render(renderer, image, image);
		}
		unsigned char rgba[4] = { };
		// Any pixel would do, since the whole image is one colour; the middle one is read.
		glReadPixels(session->get_window().get_width()/2, session->get_window().get_height()/2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
		return { rgba[0], rgba[1], rgba[2] };
	}
};

void expect_near(const Rgb& actual, const Rgb& expected)
{
	// Allows 2 per channel for rounding to bytes.
	for(unsigned i=0; i<3; ++i)
		EXPECT_NEAR(actual[i], expected[i], 2) << "channel " << i;
}

} // namespace

TEST_F(FadeTest, FadingInWhiteFromTransparentNeverDarkens)
{
	// The first frame starts the sequence; four quarter beats make the fade.
	const std::vector<GL::Color> colors = run_fade("color 1 1 1 1;", 6);
	// The first colour has the end's rgb with alpha 0, and rgb stays 1 in every frame, so the
	// overlay gains opacity without passing through grey.
	EXPECT_EQ(colors.front(), GL::Color(1, 1, 1, 0));
	for(const GL::Color& color: colors)
	{
		EXPECT_EQ(color.r, 1.0f);
		EXPECT_EQ(color.g, 1.0f);
		EXPECT_EQ(color.b, 1.0f);
	}
	EXPECT_EQ(colors[5], GL::Color(1, 1, 1, 1));
	// Opaque white over black draws white.
	expect_near(draw_through_overlay({ 0, 0, 0 }), { 255, 255, 255 });
}

TEST_F(FadeTest, FadingOutBlackEndsAtTheImage)
{
	overlay->set_color(GL::Color(0, 0, 0, 1));
	// Opaque black hides the image completely.
	expect_near(draw_through_overlay({ 51, 102, 204 }), { 0, 0, 0 });
	const std::vector<GL::Color> colors = run_fade("color 0 0 0 0;", 6);
	for(const GL::Color& color: colors)
		EXPECT_EQ(color.r+color.g+color.b, 0.0f);
	// By frame 5 the overlay is fully transparent, so the image shows unchanged.
	EXPECT_EQ(colors[5], GL::Color(0, 0, 0, 0));
	expect_near(draw_through_overlay({ 51, 102, 204 }), { 51, 102, 204 });
}

TEST_F(FadeTest, HalfwayTheImageAndTheColourMix)
{
	overlay->set_color(GL::Color(1, 1, 1, 0.5f));
	// Half white over (51,102,204): (51+255)/2 = 153, (102+255)/2 = 178.5, (204+255)/2 = 229.5,
	// each within the tolerance.
	expect_near(draw_through_overlay({ 51, 102, 204 }), { 153, 178, 229 });
}

TEST_F(FadeTest, TheOverlayIsAThingOfItsOwnType)
{
	for(const auto& [block, error]: std::vector<std::pair<std::string, std::string>>{
		{ "overlay \"nothing\";", "test.seq:1: Vyn::key_error (\"nothing\")" },
		{ "color 1 1 1 1;", "test.seq:1: std::logic_error (null overlay)" } })
	{
		try
		{
			// Errors come back as data_error with the file, the line and the inner error: an
			// unknown name gives key_error, and a fade with no overlay gives "null overlay".
			load("segment 0 1 { fade { "+block+" }; };");
			ADD_FAILURE() << "loaded";
		}
		catch(const DataFile::data_error& e)
		{
			EXPECT_EQ(std::string(e.what()), error);
		}
	}
	// "window" exists but was added as a GL::View*, so looking it up as an overlay fails.
	EXPECT_THROW(load("segment 0 1 { fade { overlay \"window\"; }; };"), DataFile::data_error);
}
