// The table of engine keys and their virtual-key codes.
#include "input/keys.h"

#include <array>
#include <map>
#include <stdexcept>

namespace Vyn::Input {

namespace {

// Extended keys carry 0x100.
constexpr std::array<unsigned, 256> make_key_table()
{
	std::array<unsigned, 256> table = {};
	table[8] = 0x08;   // Backspace
	table[9] = 0x09;   // Tab
	table[10] = 0x0D;  // Enter
	table[27] = 0x1B;  // Escape
	table[32] = 0x20;  // space bar
	for(unsigned key = '0'; key<='9'; ++key)
		table[key] = key;
	for(unsigned key = 'A'; key<='Z'; ++key)
		table[key] = key;
	table[160] = 0x125;  // left arrow
	table[161] = 0x127;  // right arrow
	table[162] = 0x126;  // up arrow
	table[163] = 0x128;  // down arrow
	table[168] = 0x124;  // Home
	table[169] = 0x123;  // End
	table[170] = 0x121;  // Page Up
	table[171] = 0x122;  // Page Down
	table[172] = 0x12D;  // Insert
	table[173] = 0x12E;  // Delete
	for(unsigned f = 0; f<12; ++f)
		table[177+f] = 0x70+f;  // F1 to F12
	table[192] = 0xA0;   // left Shift
	table[193] = 0xA1;   // right Shift
	table[194] = 0x11;   // left Ctrl
	table[195] = 0x111;  // right Ctrl
	table[198] = 0x5B;   // left Windows key
	table[199] = 0x5C;   // right Windows key
	table[200] = 0x14;   // Caps Lock
	table[201] = 0x91;   // Scroll Lock
	table[202] = 0x190;  // Num Lock
	for(unsigned digit = 0; digit<10; ++digit)
		table[208+digit] = 0x60+digit;  // keypad digits
	table[218] = 0x6B;   // keypad plus
	table[219] = 0x6D;   // keypad minus
	table[220] = 0x6A;   // keypad multiply
	table[221] = 0x16F;  // keypad divide
	table[222] = 0x6C;   // keypad separator
	table[224] = 0x13;   // Pause
	table[225] = 0x2C;   // Print Screen
	return table;
}

constexpr std::array<unsigned, 256> key_table = make_key_table();

// Walking upwards, a later key replaces an earlier one with the same code.
std::map<unsigned, unsigned> make_inverse_table()
{
	std::map<unsigned, unsigned> inverse;
	for(unsigned key = 0; key<key_table.size(); ++key)
		if(key_table[key])
			inverse[key_table[key]] = key;
	return inverse;
}

} // namespace

unsigned key_to_sys(unsigned key)
{
	if(key>=key_table.size())
		throw std::invalid_argument("key_to_sys");
	return key_table[key];
}

unsigned sys_to_key(unsigned code)
{
	static const std::map<unsigned, unsigned> inverse = make_inverse_table();
	auto i = inverse.find(code);
	return i!=inverse.end() ? i->second : 0;
}

} // namespace Vyn::Input
