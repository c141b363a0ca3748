/*
 * Keeps the set of pass tags an effect applies in, starting with the empty default tag.
 */
#include "gl/effects/effect.h"

namespace Vyn::GL {

Effect::Effect(Renderable& c):
	content(c)
{
	enabled_passes.insert(Tag());
}

void Effect::enable_for_pass(const Tag& tag)
{
	enabled_passes.insert(tag);
}

void Effect::disable_for_pass(const Tag& tag)
{
	enabled_passes.erase(tag);
}

} // namespace Vyn::GL
