// Key messages of a window as engine keys and characters.
#include "input/keyboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/display.h"
#include "graphics/window.h"
#include "platform/native_messages.h"
#include "tests/support/fake_display_server.h"

namespace {

using namespace Vyn::Platform;
using Strings = std::vector<std::string>;

// One key as a message carries it: the value sent as the message's key parameter, the scan code
// placed in bits 16 and up of lparam, and whether KEY_EXTENDED is set.
struct Key
{
	unsigned virtual_key;
	unsigned scan_code;
	bool extended;
};

// The low bits hold 1 and the scan code is shifted to bit 16. Releases also get KEY_WAS_DOWN and
// KEY_RELEASED. For a press with scan code 0x01 and no extended flag, the result is 0x10001.
long key_lparam(const Key& key, bool down)
{
	long lparam = 1 | static_cast<long>(key.scan_code)<<16;
	if(key.extended)
		lparam |= KEY_EXTENDED;
	if(!down)
		lparam |= KEY_WAS_DOWN|KEY_RELEASED;
	return lparam;
}

class KeyboardTest: public testing::Test
{
protected:
	// Members are built in declaration order, so the window exists before the keyboard that is
	// attached to it. Each handler appends one line to events and returns false, which lets
	// handlers connected later still run.
	KeyboardTest():
		display(std::make_unique<Vyn::Test::FakeDisplayServer>()),
		window(display, 640, 480),
		keyboard(window)
	{
		keyboard.signal_button_press.connect([this](unsigned key) {
			events.push_back("press "+std::to_string(key));
			return false;
		});
		keyboard.signal_button_release.connect([this](unsigned key) {
			events.push_back("release "+std::to_string(key));
			return false;
		});
		keyboard.signal_character.connect([this](unsigned character) {
			events.push_back("character "+std::to_string(character));
			return false;
		});
	}

	// Messages go straight to window.event with the fourth field at 0. A typed character carries
	// no lparam.
	void press(const Key& key) { window.event({WM_KEYDOWN, key.virtual_key, key_lparam(key, true), 0}); }
	void release(const Key& key) { window.event({WM_KEYUP, key.virtual_key, key_lparam(key, false), 0}); }
	void type(unsigned character) { window.event({WM_CHAR, character, 0, 0}); }

	Vyn::Graphics::Display display;
	Vyn::Graphics::Window window;
	Vyn::Input::Keyboard keyboard;
	Strings events;
};

} // namespace

TEST_F(KeyboardTest, KeysBecomeEngineCodes)
{
	// The two Shift rows share one message code and differ only by scan code. The two Ctrl rows
	// differ only by the extended flag. An engine key of 0 means the key has no engine code, but
	// its press and release are still tracked and reported as key 0.
	const struct
	{
		const char* name;
		Key key;
		unsigned engine_key;
	} cases[] = {
		{"Escape", {0x1B, 0x01, false}, 27},
		{"Enter", {0x0D, 0x1C, false}, 10},
		{"keypad Enter", {0x0D, 0x1C, true}, 0},
		{"comma", {0xBC, 0x33, false}, 0},
		{"keypad decimal point", {0x6E, 0x53, false}, 0},
		{"left Shift", {VK_SHIFT, 0x2A, false}, 192},
		{"right Shift", {VK_SHIFT, 0x36, false}, 193},
		{"left Ctrl", {VK_CONTROL, 0x1D, false}, 194},
		{"right Ctrl", {VK_CONTROL, 0x1D, true}, 195},
		{"left arrow", {0x25, 0x4B, true}, 160},
		{"keypad 4", {0x64, 0x4B, false}, 212},
	};
	EXPECT_EQ(keyboard.get_name(), "Keyboard");
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.name);
		// Cleared for each case so the comparison sees only this key's press and release.
		events.clear();
		press(c.key);
		EXPECT_TRUE(keyboard.get_button_state(c.engine_key));
		release(c.key);
		EXPECT_FALSE(keyboard.get_button_state(c.engine_key));
		EXPECT_EQ(events, (Strings{"press "+std::to_string(c.engine_key), "release "+std::to_string(c.engine_key)}));
	}
}

// Repeated presses of a key that is already down are not reported again. The mouse-move message
// yields no keyboard event, so only three lines remain.
TEST_F(KeyboardTest, HeldKeyAndTypedLetter)
{
	const Key a = {'A', 0x1E, false};
	press(a);
	type('a');
	press(a);
	press(a);
	release(a);
	window.event({WM_MOUSEMOVE, 0, 0, 0});
	EXPECT_EQ(events, (Strings{"press 65", "character 97", "release 65"}));
}

TEST_F(KeyboardTest, ATakerStopsTheOtherHandlers)
{
	bool later_saw = false;
	// Connected after the fixture's handler, and it returns true only for 27. So Escape stops here
	// and the handler connected next never runs, while Enter, engine key 10, passes on to it.
	keyboard.signal_button_press.connect([](unsigned key) { return key==27; });
	keyboard.signal_button_press.connect([&](unsigned) {
		later_saw = true;
		return false;
	});
	press({0x1B, 0x01, false});
	EXPECT_FALSE(later_saw);
	press({0x0D, 0x1C, false});
	EXPECT_TRUE(later_saw);
}

TEST_F(KeyboardTest, ButtonNames)
{
	// Mapped keys have table names and 0 is "None". The other codes tested, 1 and 255, are shown
	// as "Button" with the number.
	const struct
	{
		unsigned key;
		const char* name;
	} cases[] = {
		{0, "None"}, {27, "Escape"}, {10, "Return"}, {65, "a"}, {160, "Left"}, {192, "Shift_L"}, {193, "Shift_R"},
		{195, "Control_R"}, {202, "Num_Lock"}, {224, "Pause"}, {210, "KP_2"}, {221, "KP_Divide"}, {1, "Button 1"},
		{255, "Button 255"},
	};
	for(const auto& c: cases)
		EXPECT_EQ(keyboard.get_button_name(c.key), c.name) << c.key;
}

TEST_F(KeyboardTest, KeyboardEndsBeforeItsWindow)
{
	// A second keyboard on the same window is destroyed first. The window must still deliver the
	// next key message to the fixture's keyboard, which records exactly one press.
	auto short_lived = std::make_unique<Vyn::Input::Keyboard>(window);
	short_lived.reset();
	press({0x1B, 0x01, false});
	EXPECT_EQ(events, Strings{"press 27"});
}
