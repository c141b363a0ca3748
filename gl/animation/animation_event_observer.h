// The receiver of animation events.
#pragma once

#include <string>

#include "core/variant.h"
#include "gl/placeable.h"

namespace Vyn::GL {

class AnimationEventObserver
{
public:
	virtual ~AnimationEventObserver() = default;

	/* The placeable is null when the event comes straight from an animation
	iterator.  Does nothing by default. */
	virtual void on_event(Placeable* placeable, const std::string& name, const Variant& value);
};

inline void AnimationEventObserver::on_event(Placeable*, const std::string&, const Variant&)
{ }

} // namespace Vyn::GL
