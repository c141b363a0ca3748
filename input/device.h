// An input device: named buttons and axes, reported through signals.
#pragma once

#include <string>
#include <vector>

#include <sigc++/sigc++.h>

namespace Vyn::Input {

// Delivers to the handlers in connection order until one returns true.
struct StopAtTrue
{
	using result_type = bool;

	template<typename Iterator>
	bool operator()(Iterator first, Iterator last) const
	{
		for(; first!=last; ++first)
			if(*first)
				return true;
		return false;
	}
};

// A signal whose handlers return true to keep later handlers from the event.
template<typename... Args>
using InputSignal = typename sigc::signal<bool(Args...)>::template accumulated<StopAtTrue>;

// Tables of button states and axis values that grow on demand.
class Device
{
public:
	// A button went down.
	InputSignal<unsigned> signal_button_press;
	// A button went up.
	InputSignal<unsigned> signal_button_release;
	// An axis changed: the axis, its value and the change.
	InputSignal<unsigned, float, float> signal_axis_motion;

protected:
	std::string name;
	std::vector<unsigned char> buttons;
	std::vector<float> axes;

public:
	Device() = default;
	virtual ~Device() = default;
	Device(const Device&) = delete;
	Device& operator=(const Device&) = delete;

	const std::string& get_name() const { return name; }
	// False beyond the table.
	bool get_button_state(unsigned button) const;
	// 0 beyond the table.
	float get_axis_value(unsigned axis) const;
	// "Button %d"
	virtual std::string get_button_name(unsigned button) const;
	// "Axis %d"
	virtual std::string get_axis_name(unsigned axis) const;

protected:
	// Grows the table as needed; a change is stored and, with emit, reported.
	void set_button_state(unsigned button, bool state, bool emit);
	// Grows the table as needed; a change (a NaN always is one) is stored and,
	// with emit, reported with the difference to the old value.
	void set_axis_value(unsigned axis, float value, bool emit);
};

} // namespace Vyn::Input
