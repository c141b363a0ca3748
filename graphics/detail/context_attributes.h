// The attributes a context is created with for a set of options.
#pragma once

#include <optional>
#include <vector>

#include "graphics/gl_options.h"

namespace Vyn::Graphics::Detail {

// The list for glXCreateContextAttribsARB, ending in 0: the forward-compatible
// flag, then the version when its major is not 0; no profile. None when the
// options ask for neither, and the plain context is made.
std::optional<std::vector<int>> context_attributes(const GLOptions& options);

} // namespace Vyn::Graphics::Detail
