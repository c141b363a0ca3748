// A pushed renderer state that is popped however the scope ends.
#pragma once

#include "core/non_copyable.h"
#include "gl/renderer.h"

namespace Vyn::GL::Detail {

class StateScope: private NonCopyable
{
private:
	Renderer& renderer;

public:
	explicit StateScope(Renderer& r): renderer(r) { renderer.push_state(); }
	~StateScope() { renderer.pop_state(); }
};

} // namespace Vyn::GL::Detail
