// One typed shader-uniform value kept on the CPU side.
#pragma once

#include <cstddef>

#include "gl/program.h"

namespace Vyn::GL {

class Uniform
{
public:
	virtual ~Uniform() = default;

	// Sends the value to the location of the current program with the GL call
	// of its type; GL reports a mismatch with the declaration itself.
	virtual void apply(int location) const = 0;
	/* Writes the value into a block image at the member's place: destination
	is the member's offset in the image, space the bytes from there to the end
	of the image.  Only the value's own bytes are written, spread by the
	member's array and matrix strides; whatever reaches past the end of the
	image is left out. */
	virtual void store(const Program::UniformInfo& member, char* destination, std::size_t space) const = 0;
	// A new copy, owned by the caller.
	virtual Uniform* clone() const = 0;

protected:
	Uniform() = default;
	Uniform(const Uniform&) = default;
	Uniform& operator=(const Uniform&) = default;
};

} // namespace Vyn::GL
