// A modal message box on its own X connection.
#pragma once

#include <string>

namespace Vyn::Platform {

// Shows the text (lines split at '\n') in a small window titled caption, with
// an OK button, and waits until Enter, Escape, the button or the window's
// close button dismisses it; then returns true. Returns false at once when no
// X display can be opened or the window cannot be made. Throws nothing.
bool show_message_box(const std::string& caption, const std::string& text);

} // namespace Vyn::Platform
