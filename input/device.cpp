// Button and axis tables and their signals.
#include "input/device.h"

#include "strings/format.h"

namespace Vyn::Input {

bool Device::get_button_state(unsigned button) const
{
	// The size test comes first, so any index beyond the table reads as released.
	return button<buttons.size() && buttons[button];
}

float Device::get_axis_value(unsigned axis) const
{
	return axis<axes.size() ? axes[axis] : 0.0f;
}

std::string Device::get_button_name(unsigned button) const
{
	return format("Button %d", button);
}

std::string Device::get_axis_name(unsigned axis) const
{
	return format("Axis %d", axis);
}

void Device::set_button_state(unsigned button, bool state, bool emit)
{
	// Missing entries are filled with 0: setting button 300 on an empty table grows it to 301
	// released buttons.
	if(button>=buttons.size())
		buttons.resize(button+1, 0);
	if(static_cast<bool>(buttons[button])==state)
		return;
	buttons[button] = state;
	if(!emit)
		return;
	if(state)
		signal_button_press.emit(button);
	else
		signal_button_release.emit(button);
}

void Device::set_axis_value(unsigned axis, float value, bool emit)
{
	if(axis>=axes.size())
		axes.resize(axis+1, 0.0f);
	const float old_value = axes[axis];
	// A NaN never compares equal, so setting NaN stores and reports a change each time.
	if(old_value==value)
		return;
	axes[axis] = value;
	if(emit)
		signal_axis_motion.emit(axis, value, value-old_value);
}

} // namespace Vyn::Input
