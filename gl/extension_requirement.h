// The check that an operation's extension is there.
#pragma once

#include "gl/extension.h"
#include "gl/unsupported_extension.h"

namespace Vyn {
namespace GL {

// Kept as a function-local static where an operation needs the extension: the
// test runs once per use site, and a failed one is retried at every call.
class ExtensionRequirement
{
public:
	// Evaluates the extension; throws unsupported_extension with its name when
	// the context does not offer it.
	explicit ExtensionRequirement(const Extension& extension);
};

} // namespace GL
} // namespace Vyn
