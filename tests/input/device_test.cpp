// Button and axis tables and the signals that stop at the first taker.
#include "input/device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Exposes the protected setters and the sizes of the button and axis tables.
class TestDevice: public Vyn::Input::Device
{
public:
	using Device::set_axis_value;
	using Device::set_button_state;

	std::size_t button_count() const { return buttons.size(); }
	std::size_t axis_count() const { return axes.size(); }
};

} // namespace

TEST(DeviceTest, ButtonsGrowAndReportChanges)
{
	TestDevice device;
	std::vector<std::string> events;
	device.signal_button_press.connect([&](unsigned button) {
		events.push_back("press "+std::to_string(button));
		return false;
	});
	device.signal_button_release.connect([&](unsigned button) {
		events.push_back("release "+std::to_string(button));
		return false;
	});
	EXPECT_EQ(device.get_name(), "");
	EXPECT_FALSE(device.get_button_state(5));
	// Button 300 grows the table to 301 entries; reads past its end, like 5 before the growth and
	// 301 after, give false.
	device.set_button_state(300, true, true);
	EXPECT_EQ(device.button_count(), 301u);
	EXPECT_TRUE(device.get_button_state(300));
	EXPECT_FALSE(device.get_button_state(299));
	EXPECT_FALSE(device.get_button_state(301));
	// The third argument decides whether a change is signalled: a repeat of the same state sends
	// nothing, and neither does a change made with false.
	device.set_button_state(300, true, true);
	device.set_button_state(2, true, false);
	device.set_button_state(300, false, true);
	EXPECT_TRUE(device.get_button_state(2));
	EXPECT_EQ(events, (std::vector<std::string>{"press 300", "release 300"}));
	// Names default to the index with Button or Axis before it.
	EXPECT_EQ(device.get_button_name(7), "Button 7");
	EXPECT_EQ(device.get_axis_name(3), "Axis 3");
}

TEST(DeviceTest, AxesReportChangesWithTheDifference)
{
	TestDevice device;
	std::vector<std::string> events;
	device.signal_axis_motion.connect([&](unsigned axis, float value, float change) {
		events.push_back(std::to_string(axis)+" "+std::to_string(value)+" "+std::to_string(change));
		return false;
	});
	EXPECT_EQ(device.get_axis_value(4), 0.0f);
	// Axis 2 grows the table to 3; the signal gives the new value and its change from the old one,
	// 0.5-0 then 0.25-0.5, and the repeated 0.5 sends nothing.
	device.set_axis_value(2, 0.5f, true);
	EXPECT_EQ(device.axis_count(), 3u);
	device.set_axis_value(2, 0.5f, true);
	device.set_axis_value(2, 0.25f, true);
	device.set_axis_value(1, 1.0f, false);
	EXPECT_EQ(device.get_axis_value(1), 1.0f);
	EXPECT_EQ(events, (std::vector<std::string>{"2 0.500000 0.500000", "2 0.250000 -0.250000"}));
	// A NaN never equals the stored value.
	events.clear();
	device.set_axis_value(0, NAN, true);
	device.set_axis_value(0, NAN, true);
	EXPECT_EQ(events.size(), 2u);
}

TEST(DeviceTest, HandlerReturningTrueStopsTheRest)
{
	TestDevice device;
	std::vector<std::string> seen;
	bool first_takes = true;
	device.signal_button_press.connect([&](unsigned) {
		seen.push_back("first");
		return first_takes;
	});
	device.signal_button_press.connect([&](unsigned) {
		seen.push_back("second");
		return false;
	});
	// A handler that returns true stops the handlers connected after it; when it returns false,
	// every handler runs in connection order.
	device.set_button_state(1, true, true);
	EXPECT_EQ(seen, std::vector<std::string>{"first"});
	seen.clear();
	first_takes = false;
	// The release has no handler, so only the following press adds to seen.
	device.set_button_state(1, false, true);
	device.set_button_state(1, true, true);
	EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}
