// OpenGL and shading-language version numbers.
#pragma once

#include <string>

namespace Vyn {
namespace GL {

// A major.minor pair; the minor is kept as written (GLSL 4.60 has minor 60).
struct Version
{
	unsigned short major = 0;
	unsigned short minor = 0;

	Version() = default;
	Version(unsigned short major_, unsigned short minor_): major(major_), minor(minor_) { }
	// Reads the first two '.'-separated pieces ("4.6.0" is 4.6; "4" is 4.0).
	// Throws lexical_error for a piece that is not a number.
	explicit Version(const std::string& text);

	bool operator>=(const Version& other) const
	{ return major != other.major ? major > other.major : minor >= other.minor; }
};

} // namespace GL
} // namespace Vyn
