// Engine key codes and the system's virtual-key codes.
#pragma once

namespace Vyn::Input {

// The system code of an engine key (0x100 added for an extended key; 0 for
// none). Throws std::invalid_argument "key_to_sys" for a key above 255.
unsigned key_to_sys(unsigned key);
// The engine key of a system code; 0 when it has none.
unsigned sys_to_key(unsigned code);

} // namespace Vyn::Input
