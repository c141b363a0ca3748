// Depth comparison and depth writes.
#pragma once

#include "gl/bindable.h"
#include "gl/predicate.h"

namespace Vyn::GL {

/* Bound: GL_DEPTH_TEST on with the comparison and the write mask.  Unbound:
GL_DEPTH_TEST off and depth writes back on. */
class DepthTest: public Bindable<DepthTest>
{
private:
	bool write = true;
	Predicate compare = LESS;

public:
	// LESS, with writes.
	DepthTest() = default;
	DepthTest(Predicate c, bool w): write(w), compare(c) { }

	bool get_write() const { return write; }
	Predicate get_compare() const { return compare; }

	// Nothing when this is current.
	void bind() const;
	// Nothing when no depth test is current.
	static void unbind();

	// Shared, made on first use: LEQUAL with writes.
	static const DepthTest& lequal();
};

} // namespace Vyn::GL
