// OpenGL extensions: the registry entry of one extension and the name tests
// behind it.
#pragma once

#include <string>

#include "core/non_copyable.h"
#include "gl/detail/context_source.h"

namespace Vyn {
namespace GL {

namespace Detail {
struct ExtensionState;
}

// The platform lookup (glXGetProcAddressARB) of a GL function, uncached and
// untested: a non-null address does not mean the context offers the function.
ProcAddress get_proc_address(const std::string& name);

// Whether VYNGL_DISABLE_EXTENSIONS (split at blanks, tabs, CR and LF) names the
// extension, or a driver workaround disables it: on renderers whose GL_RENDERER
// contains "Radeon" or "AMD", GL_NV_primitive_restart, GL_VYN_primitive_restart
// and below GL 2.0 GL_ARB_uniform_buffer_object. The set is made once.
bool is_disabled(const std::string& name);

// Whether the context lists the extension (through glGetStringi from GL 3.0 on,
// else GL_EXTENSIONS) and it is not disabled. The list is read once.
bool is_supported(const std::string& name);

// One extension (or engine pseudo-extension) with the function that decides,
// once, on first use, how far the context offers it and loads its entry points.
class Extension: private NonCopyable
{
public:
	enum SupportLevel
	{
		UNSUPPORTED,
		EXTENSION,  // entry points under the extension's suffixed names
		CORE        // entry points under the core names, or none needed
	};

	using InitFunc = int (*)();

	constexpr Extension(const char* name_, InitFunc init_): name(name_), init(init_) { }

	const char* get_name() const { return name; }

	// Runs the init function on first use; an exception from it leaves the
	// extension unevaluated, so the next use tries again.
	explicit operator bool() const;

private:
	const char* name;
	InitFunc init;
	mutable bool init_done = false;
	mutable int support = UNSUPPORTED;

	friend struct Detail::ExtensionState;
};

} // namespace GL
} // namespace Vyn
