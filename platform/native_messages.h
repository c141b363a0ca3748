// The window messages of the display layer: identifiers and parameter codes.
#pragma once

namespace Vyn::Platform {

// Message identifiers.
constexpr unsigned WM_MOVE = 0x0003;
constexpr unsigned WM_SIZE = 0x0005;
constexpr unsigned WM_SETFOCUS = 0x0007;
constexpr unsigned WM_KILLFOCUS = 0x0008;
constexpr unsigned WM_PAINT = 0x000F;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_SETCURSOR = 0x0020;
constexpr unsigned WM_KEYDOWN = 0x0100;
constexpr unsigned WM_KEYUP = 0x0101;
constexpr unsigned WM_CHAR = 0x0102;
constexpr unsigned WM_SYSKEYDOWN = 0x0104;
constexpr unsigned WM_SYSKEYUP = 0x0105;
constexpr unsigned WM_SYSCHAR = 0x0106;
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_RBUTTONUP = 0x0205;
constexpr unsigned WM_MBUTTONDOWN = 0x0207;
constexpr unsigned WM_MBUTTONUP = 0x0208;
constexpr unsigned WM_MOUSEWHEEL = 0x020A;
constexpr unsigned WM_MOUSEHWHEEL = 0x020E;
constexpr unsigned WM_TOUCH = 0x0240;

// Hit-test codes in the low word of WM_SETCURSOR's lparam.
constexpr unsigned HTNOWHERE = 0;
constexpr unsigned HTCLIENT = 1;
constexpr unsigned HTCAPTION = 2;

// Key and button flags in the wparam of mouse messages.
constexpr unsigned MK_LBUTTON = 0x01;
constexpr unsigned MK_RBUTTON = 0x02;
constexpr unsigned MK_SHIFT = 0x04;
constexpr unsigned MK_CONTROL = 0x08;
constexpr unsigned MK_MBUTTON = 0x10;

// One notch of the mouse wheel.
constexpr int WHEEL_DELTA = 120;

// Key messages: wparam is a virtual-key code; lparam holds the repeat count
// (bits 0-15), the scan code (16-23), the extended flag (24), the Alt state
// (29), the previous key state (30) and the transition state (31).
constexpr long KEY_EXTENDED = 1L<<24;
constexpr long KEY_ALT_DOWN = 1L<<29;
constexpr long KEY_WAS_DOWN = 1L<<30;
constexpr long KEY_RELEASED = 1L<<31;

// Virtual-key codes that more than the key table needs.
constexpr unsigned VK_SHIFT = 0x10;
constexpr unsigned VK_CONTROL = 0x11;
constexpr unsigned VK_MENU = 0x12;
constexpr unsigned VK_LSHIFT = 0xA0;
constexpr unsigned VK_RSHIFT = 0xA1;

} // namespace Vyn::Platform
