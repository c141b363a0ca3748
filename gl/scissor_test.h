// A scissor box in window pixels.
#pragma once

#include "gl/bindable.h"

namespace Vyn::GL {

// Bound: GL_SCISSOR_TEST on with the box.  Unbound: GL_SCISSOR_TEST off.
class ScissorTest: public Bindable<ScissorTest>
{
private:
	int x = 0;
	int y = 0;
	int width = 1;
	int height = 1;

public:
	// The box (0, 0, 1, 1).
	ScissorTest() = default;
	ScissorTest(int x_, int y_, int w, int h): x(x_), y(y_), width(w), height(h) { }

	int get_x() const { return x; }
	int get_y() const { return y; }
	int get_width() const { return width; }
	int get_height() const { return height; }

	// Nothing when this is current.
	void bind() const;
	// Nothing when no scissor box is current.
	static void unbind();
};

} // namespace Vyn::GL
