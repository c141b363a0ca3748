// The base of everything a sequencer schedules, and of the loaders of those actions.
#pragma once

#include "core/non_copyable.h"
#include "datafile/object_loader.h"

namespace Vyn::DemoScene {

class Demo;

/* The sequencer calls start, beat, tick and end over each segment the action
is scheduled in (an action may be scheduled in several, and then gets the whole
series once per segment); the defaults do nothing. */
class Action: private NonCopyable
{
public:
	/* The base of the action loaders: T::Loader derives from
	DataFile::DerivedObjectLoader<T, Action::Loader>, is made from (T&, Demo&)
	and registers the action's keywords. The demo is only referred to here. */
	class Loader: public DataFile::ObjectLoader<Action>
	{
	protected:
		Demo& demo;

	public:
		Loader(Action& action, Demo& demo_): DataFile::ObjectLoader<Action>(action), demo(demo_) { }
	};

	virtual ~Action() = default;

	// Checked once after loading; throws std::logic_error "null " and the name
	// of the first missing reference when the action is not usable.
	virtual void validate() const = 0;
	// The segment begins at beat and lasts length beats.
	virtual void start(float /*beat*/, float /*length*/) { }
	// The whole beat just reached.
	virtual void beat(int) { }
	// beat is the current beat clamped to the segment, delta the beats of the
	// segment covered since the previous call.
	virtual void tick(float /*beat*/, float /*delta*/) { }
	// The segment's end beat has been reached.
	virtual void end(float /*beat*/) { }
};

} // namespace Vyn::DemoScene
