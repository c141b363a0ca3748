// A stream whose readiness can be polled.
#pragma once

#include "io/base.h"

namespace Vyn::IO {

class EventObject: public Base
{
public:
	sigc::signal<void()> signal_data_available;
	sigc::signal<void(PollEvent)> signal_events_changed;

private:
	PollEvent events = EVENT_NONE;

protected:
	EventObject() = default;

public:
	PollEvent get_events() const { return events; }

	// Called by whoever polls the event handle: EVENT_INPUT emits
	// signal_data_available, EVENT_HANGUP signal_eof_reached (the flag stays
	// as it is); then on_event gets the same bits.
	void event(PollEvent what);

	virtual const Handle& get_event_handle() = 0;

protected:
	void set_events(PollEvent mask);
	virtual void on_event(PollEvent) { }
};

} // namespace Vyn::IO
