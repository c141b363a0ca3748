// What a launcher child tells its clock (held_clock.cpp).
#pragma once

namespace Vyn::Test {

// Set once the launcher has handled a key press or the close button.
extern bool launcher_input_handled;

} // namespace Vyn::Test
