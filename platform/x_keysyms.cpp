// The key table: X KeySyms with the virtual-key and set-1 scan codes of their keys.
#include "platform/x_keysyms.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "platform/native_messages.h"

namespace Vyn::Platform {

namespace {

struct KeyEntry
{
	// Several rows may share a virtual-key or scan code; the lookups below rely on row order to
	// choose among them.
	unsigned long keysym;
	unsigned virtual_key;
	unsigned scan_code;
	// Tells apart keys with the same scan code, such as Return and keypad Enter (both 0x1C).
	bool extended;
	// The code of the left- or right-hand key where two keys share virtual_key.
	unsigned side_key;
};

// Named so the table's extended column reads as a word.
constexpr bool EXT = true;

// Where entries share a scan code, the first one names the key; where they
// share a virtual-key code, the first one gives its scan code.
constexpr KeyEntry key_table[] = {
	{XK_Escape, 0x1B, 0x01, false, 0},
	{XK_1, '1', 0x02, false, 0}, {XK_2, '2', 0x03, false, 0}, {XK_3, '3', 0x04, false, 0},
	{XK_4, '4', 0x05, false, 0}, {XK_5, '5', 0x06, false, 0}, {XK_6, '6', 0x07, false, 0},
	{XK_7, '7', 0x08, false, 0}, {XK_8, '8', 0x09, false, 0}, {XK_9, '9', 0x0A, false, 0},
	{XK_0, '0', 0x0B, false, 0},
	{XK_minus, 0xBD, 0x0C, false, 0},
	{XK_equal, 0xBB, 0x0D, false, 0},
	{XK_BackSpace, 0x08, 0x0E, false, 0},
	{XK_Tab, 0x09, 0x0F, false, 0},
	{XK_ISO_Left_Tab, 0x09, 0x0F, false, 0},
	{XK_q, 'Q', 0x10, false, 0}, {XK_w, 'W', 0x11, false, 0}, {XK_e, 'E', 0x12, false, 0},
	{XK_r, 'R', 0x13, false, 0}, {XK_t, 'T', 0x14, false, 0}, {XK_y, 'Y', 0x15, false, 0},
	{XK_u, 'U', 0x16, false, 0}, {XK_i, 'I', 0x17, false, 0}, {XK_o, 'O', 0x18, false, 0},
	{XK_p, 'P', 0x19, false, 0},
	{XK_bracketleft, 0xDB, 0x1A, false, 0},
	{XK_bracketright, 0xDD, 0x1B, false, 0},
	{XK_Return, 0x0D, 0x1C, false, 0},
	{XK_KP_Enter, 0x0D, 0x1C, EXT, 0},
	{XK_Control_L, VK_CONTROL, 0x1D, false, 0xA2},
	{XK_Control_R, VK_CONTROL, 0x1D, EXT, 0xA3},
	{XK_a, 'A', 0x1E, false, 0}, {XK_s, 'S', 0x1F, false, 0}, {XK_d, 'D', 0x20, false, 0},
	{XK_f, 'F', 0x21, false, 0}, {XK_g, 'G', 0x22, false, 0}, {XK_h, 'H', 0x23, false, 0},
	{XK_j, 'J', 0x24, false, 0}, {XK_k, 'K', 0x25, false, 0}, {XK_l, 'L', 0x26, false, 0},
	{XK_semicolon, 0xBA, 0x27, false, 0},
	{XK_apostrophe, 0xDE, 0x28, false, 0},
	{XK_grave, 0xC0, 0x29, false, 0},
	{XK_Shift_L, VK_SHIFT, 0x2A, false, VK_LSHIFT},
	{XK_backslash, 0xDC, 0x2B, false, 0},
	{XK_z, 'Z', 0x2C, false, 0}, {XK_x, 'X', 0x2D, false, 0}, {XK_c, 'C', 0x2E, false, 0},
	{XK_v, 'V', 0x2F, false, 0}, {XK_b, 'B', 0x30, false, 0}, {XK_n, 'N', 0x31, false, 0},
	{XK_m, 'M', 0x32, false, 0},
	{XK_comma, 0xBC, 0x33, false, 0},
	{XK_period, 0xBE, 0x34, false, 0},
	{XK_slash, 0xBF, 0x35, false, 0},
	{XK_KP_Divide, 0x6F, 0x35, EXT, 0},
	{XK_Shift_R, VK_SHIFT, 0x36, false, VK_RSHIFT},
	{XK_KP_Multiply, 0x6A, 0x37, false, 0},
	{XK_Sys_Req, 0x2C, 0x54, false, 0},
	{XK_Print, 0x2C, 0x37, EXT, 0},
	{XK_Alt_L, VK_MENU, 0x38, false, 0xA4},
	{XK_Alt_R, VK_MENU, 0x38, EXT, 0xA5},
	{XK_ISO_Level3_Shift, VK_MENU, 0x38, EXT, 0xA5},
	{XK_space, 0x20, 0x39, false, 0},
	{XK_Caps_Lock, 0x14, 0x3A, false, 0},
	{XK_F1, 0x70, 0x3B, false, 0}, {XK_F2, 0x71, 0x3C, false, 0}, {XK_F3, 0x72, 0x3D, false, 0},
	{XK_F4, 0x73, 0x3E, false, 0}, {XK_F5, 0x74, 0x3F, false, 0}, {XK_F6, 0x75, 0x40, false, 0},
	{XK_F7, 0x76, 0x41, false, 0}, {XK_F8, 0x77, 0x42, false, 0}, {XK_F9, 0x78, 0x43, false, 0},
	{XK_F10, 0x79, 0x44, false, 0},
	{XK_Num_Lock, 0x90, 0x45, EXT, 0},
	{XK_Pause, 0x13, 0x45, false, 0},
	{XK_Scroll_Lock, 0x91, 0x46, false, 0},
	// The keypad with Num Lock on, then its second meanings.
	{XK_KP_7, 0x67, 0x47, false, 0}, {XK_KP_8, 0x68, 0x48, false, 0}, {XK_KP_9, 0x69, 0x49, false, 0},
	{XK_KP_Subtract, 0x6D, 0x4A, false, 0},
	{XK_KP_4, 0x64, 0x4B, false, 0}, {XK_KP_5, 0x65, 0x4C, false, 0}, {XK_KP_6, 0x66, 0x4D, false, 0},
	{XK_KP_Add, 0x6B, 0x4E, false, 0},
	{XK_KP_1, 0x61, 0x4F, false, 0}, {XK_KP_2, 0x62, 0x50, false, 0}, {XK_KP_3, 0x63, 0x51, false, 0},
	{XK_KP_0, 0x60, 0x52, false, 0},
	{XK_KP_Decimal, 0x6E, 0x53, false, 0},
	{XK_KP_Separator, 0x6C, 0x7E, false, 0},
	{XK_Home, 0x24, 0x47, EXT, 0},
	{XK_Up, 0x26, 0x48, EXT, 0},
	{XK_Prior, 0x21, 0x49, EXT, 0},
	{XK_Left, 0x25, 0x4B, EXT, 0},
	{XK_Right, 0x27, 0x4D, EXT, 0},
	{XK_End, 0x23, 0x4F, EXT, 0},
	{XK_Down, 0x28, 0x50, EXT, 0},
	{XK_Next, 0x22, 0x51, EXT, 0},
	{XK_Insert, 0x2D, 0x52, EXT, 0},
	{XK_Delete, 0x2E, 0x53, EXT, 0},
	{XK_KP_Home, 0x24, 0x47, false, 0}, {XK_KP_Up, 0x26, 0x48, false, 0}, {XK_KP_Prior, 0x21, 0x49, false, 0},
	{XK_KP_Left, 0x25, 0x4B, false, 0}, {XK_KP_Begin, 0x0C, 0x4C, false, 0}, {XK_KP_Right, 0x27, 0x4D, false, 0},
	{XK_KP_End, 0x23, 0x4F, false, 0}, {XK_KP_Down, 0x28, 0x50, false, 0}, {XK_KP_Next, 0x22, 0x51, false, 0},
	{XK_KP_Insert, 0x2D, 0x52, false, 0}, {XK_KP_Delete, 0x2E, 0x53, false, 0},
	{XK_less, 0xE2, 0x56, false, 0},
	{XK_F11, 0x7A, 0x57, false, 0},
	{XK_F12, 0x7B, 0x58, false, 0},
	{XK_Super_L, 0x5B, 0x5B, EXT, 0},
	{XK_Super_R, 0x5C, 0x5C, EXT, 0},
	{XK_Menu, 0x5D, 0x5D, EXT, 0},
};

} // namespace

// Linear search; the first row with the KeySym wins. Example: XK_A is folded to XK_a and gives
// {'A', 0x1E, false}. A KeySym without a row gives all zeros.
KeyCodes keysym_codes(unsigned long keysym)
{
	// Upper-case letters share the key of their lower-case form.
	if(keysym>=XK_A && keysym<=XK_Z)
		keysym += XK_a-XK_A;
	for(const KeyEntry& key: key_table)
		if(key.keysym==keysym)
			return {key.virtual_key, key.scan_code, key.extended};
	return {};
}

unsigned virtual_key_to_scan_code(unsigned virtual_key)
{
	// Matches a row's own virtual-key code or its side_key. Zero is refused up front because the
	// rows without a side key hold side_key 0. Example: VK_SHIFT gives Shift_L's 0x2A and
	// VK_RSHIFT gives Shift_R's 0x36. Both 0xA2 and 0xA3 give 0x1D, because only the scan code is
	// returned and the extended flag is dropped.
	for(const KeyEntry& key: key_table)
		if(virtual_key!=0 && (key.virtual_key==virtual_key || key.side_key==virtual_key))
			return key.scan_code;
	return 0;
}

std::string key_name_text(long lparam)
{
	// Example: lparam 0x00010001 holds scan code 0x01, which names Escape.
	const unsigned scan_code = (lparam>>16)&0xFF;
	const bool extended = lparam&KEY_EXTENDED;
	// The first row with both scan code and flag wins. Non-extended 0x47 gives "KP_7" and extended
	// 0x47 gives "Home". Extended 0x38 gives "Alt_R" ahead of ISO_Level3_Shift, and non-extended
	// 0x45 gives "Pause".
	for(const KeyEntry& key: key_table)
		if(key.scan_code==scan_code && key.extended==extended)
		{
			const char* name = XKeysymToString(key.keysym);
			// A KeySym that Xlib cannot name yields an empty string instead of a null.
			return name ? name : std::string();
		}
	return std::string();
}

} // namespace Vyn::Platform
