// A production for the launcher's tests. Its demo paints the bottom and top
// halves of the window in colours that change every frame, scribbles over the
// back buffer after each swap, and lasts VYN_TEST_BEATS beats (2 by default)
// at 120 bpm. Run in a directory with the "data" of
// tests/demoscene/data/resources. It reports on standard error the
// countdown's numbers and how the demo started, and tells its clock when the
// launcher has handled a key press or the close button.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <GL/gl.h>

#include "demoscene/launcher.h"
#include "demoscene/resources.h"
#include "gl/renderable.h"
#include "gl/technique.h"
#include "tests/demoscene/launcher/launcher_input_handled.h"
#include "tests/support/gl_session.h"

using namespace Vyn;

bool Test::launcher_input_handled = false;

namespace {

// Frame n: the bottom half (n mod 256, 64, 128), the top half (255 - n mod 256, 192, 32).
class FramePicture: public GL::Renderable
{
private:
	unsigned frame = 0;
	bool first_frame = true;

public:
	void setup_frame(GL::Renderer&) override
	{
		if(!first_frame)
			++frame;
		first_frame = false;
	}

	void render(GL::Renderer&, const GL::Tag&) const override
	{
		GLint viewport[4];
		glGetIntegerv(GL_VIEWPORT, viewport);
		const float shade = static_cast<float>(frame%256)/255;
		glEnable(GL_SCISSOR_TEST);
		glScissor(0, 0, viewport[2], viewport[3]/2);
		glClearColor(shade, 64/255.0f, 128/255.0f, 1);
		glClear(GL_COLOR_BUFFER_BIT);
		glScissor(0, viewport[3]/2, viewport[2], viewport[3]-viewport[3]/2);
		glClearColor(1-shade, 192/255.0f, 32/255.0f, 1);
		glClear(GL_COLOR_BUFFER_BIT);
		glDisable(GL_SCISSOR_TEST);
		glClearColor(0, 0, 0, 0);
	}
};

// Holds the sequence open for its segment.
class Idle: public DemoScene::Action
{
public:
	void validate() const override { }
};

float beats()
{
	const char* text = std::getenv("VYN_TEST_BEATS");
	return text ? std::strtof(text, nullptr) : 2;
}

class ChildDemo: public DemoScene::Demo
{
private:
	FramePicture picture;
	Idle idle;

public:
	ChildDemo(Graphics::Window& window, Graphics::GLContext& context, DemoScene::Resources& resources):
		Demo(window, context, resources)
	{
		sequencer.add_action(idle, 0, beats());
		window_view.set_content(&picture);
	}

	// The back buffer's contents are undefined after a swap; here they are magenta.
	void tick() override
	{
		Demo::tick();
		glClearColor(1, 0, 1, 1);
		glClear(GL_COLOR_BUFFER_BIT);
		glClearColor(0, 0, 0, 0);
	}
};

class LauncherChild: public DemoScene::Launcher<LauncherChild>
{
private:
	DemoScene::Resources resources;
	int shown_seconds = 0;

public:
	LauncherChild(int argc, char** argv):
		Launcher(argc, argv),
		resources("missing.pack")
	{
		resources.add_type<GL::Technique>().add_suffix(".tech");
		resources.set_ui_resources("ui.font", "ui.tech");
		Test::pin_gl_drivers();
		// Called after the launcher's handlers, which were connected first.
		keyboard.signal_button_press.connect([](unsigned){ Test::launcher_input_handled = true; return false; });
		window.signal_close.connect([]{ Test::launcher_input_handled = true; });
	}

	~LauncherChild() override
	{
		delete_demo();
	}

	DemoScene::Resources& get_resources() override
	{
		return resources;
	}

	DemoScene::Demo* create_demo() override
	{
		std::fprintf(stderr, "start %s %ux%u\n", window.get_options().fullscreen ? "fullscreen" : "windowed",
			window.get_width(), window.get_height());
		return new ChildDemo(window, gl_context, resources);
	}

	void tick() override
	{
		Launcher::tick();
		if(countdown && countdown->get_shown_seconds()!=shown_seconds)
		{
			shown_seconds = countdown->get_shown_seconds();
			std::fprintf(stderr, "countdown %d\n", shown_seconds);
		}
	}
};

} // namespace
