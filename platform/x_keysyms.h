// Keys of the X keyboard as virtual-key codes and set-1 scan codes.
#pragma once

#include <string>

namespace Vyn::Platform {

struct KeyCodes
{
	unsigned virtual_key = 0;
	unsigned scan_code = 0;
	bool extended = false;
};

// The codes of a KeySym; all zero for a KeySym without a key of its own.
KeyCodes keysym_codes(unsigned long keysym);
// The scan code of a virtual-key code (the left-hand key where there are
// two); 0 when no key has it.
unsigned virtual_key_to_scan_code(unsigned virtual_key);
// The X name of the key whose scan code and extended flag bits 16-24 of
// lparam hold, as in a key message ("Escape"); empty when no key has them.
std::string key_name_text(long lparam);

} // namespace Vyn::Platform
