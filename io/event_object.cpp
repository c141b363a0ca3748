// Event announcement of pollable streams.
#include "io/event_object.h"

namespace Vyn::IO {

void EventObject::event(PollEvent what)
{
	if(what&EVENT_INPUT)
		signal_data_available.emit();
	if(what&EVENT_HANGUP)
		signal_eof_reached.emit();
	on_event(what);
}

void EventObject::set_events(PollEvent mask)
{
	events = mask;
	signal_events_changed.emit(mask);
}

} // namespace Vyn::IO
