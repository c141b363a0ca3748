// OpenGL and shading-language version numbers, and the versions and profile of the current context.
#pragma once

#include <string>

namespace Vyn {
namespace GL {

// A major.minor pair; the minor is kept as written (GLSL 4.60 has minor 60).
struct Version
{
	unsigned short major = 0;
	unsigned short minor = 0;

	constexpr Version() = default;
	constexpr Version(unsigned short major_, unsigned short minor_): major(major_), minor(minor_) { }
	// Reads the first two '.'-separated pieces ("4.6.0" is 4.6; "4" is 4.0).
	// Throws lexical_error for a piece that is not a number.
	explicit Version(const std::string& text);

	constexpr bool operator>=(const Version& other) const
	{ return major != other.major ? major > other.major : minor >= other.minor; }
};

enum GLApi
{
	OPENGL,
	OPENGL_ES
};

// Always OPENGL: the engine runs on desktop OpenGL.
GLApi get_gl_api();

// The context's GL_VERSION, without an "OpenGL ES " prefix and cut at the first
// blank, lowered (never raised) by VYNGL_FORCE_VERSION; read once per process.
// Throws std::runtime_error "OpenGL version not available" without a context,
// lexical_error for a version that is not a number (nothing is cached then).
const Version& get_gl_version();

// The same for GL_SHADING_LANGUAGE_VERSION ("OpenGL ES GLSL ES " prefix) and
// VYNGL_FORCE_GLSL_VERSION; "GLSL version not available" without a context.
const Version& get_glsl_version();

// True up to GL 2.x, else unless the context profile mask is exactly the core
// bit; a driver that rejects the query counts as compatibility. Read once.
bool is_compatibility_context();

// Whether the context's version has a feature that is core from core_version
// and, when deprecated_version is not 0.0, removed from it on in core profiles.
// The profile is queried only for a version at or past the deprecation.
bool is_supported(const Version& core_version, const Version& deprecated_version = Version());

} // namespace GL
} // namespace Vyn
