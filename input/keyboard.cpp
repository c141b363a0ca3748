// Key messages to engine keys.
#include "input/keyboard.h"

#include "input/keys.h"
#include "platform/native_messages.h"
#include "platform/x_keysyms.h"

namespace Vyn::Input {

Keyboard::Keyboard(Graphics::Window& w):
	window(w)
{
	name = "Keyboard";
	// 256 entries cover every engine key sys_to_key can return, so key messages never grow the
	// table.
	buttons.resize(256, 0);
	// Keyboard is trackable, so this connection ends when the keyboard is destroyed.
	window.signal_input_event.connect(sigc::mem_fun(*this, &Keyboard::input_event));
}

std::string Keyboard::get_button_name(unsigned key) const
{
	if(key==0)
		return "None";
	const unsigned code = key_to_sys(key);
	const unsigned scan_code = Platform::virtual_key_to_scan_code(code&0xFF);
	// The name lookup takes the layout of a key message's lparam: the scan code and the extended
	// bit (0x100) shifted up by 16 bits; an engine key of 160 gives code 0x125, virtual key 0x25
	// with the extended bit.
	const std::string key_name = Platform::key_name_text(static_cast<long>((code&0x100)|scan_code)<<16);
	return key_name.empty() ? Device::get_button_name(key) : key_name;
}

// The two Shift keys share one virtual-key code; the scan code tells them apart.
void Keyboard::input_event(const Graphics::Window::Event& event)
{
	using namespace Platform;
	if(event.msg==WM_KEYDOWN || event.msg==WM_KEYUP)
	{
		unsigned code = event.wparam;
		// The extended flag adds 0x100, the same marker the key table uses for extended keys.
		if(event.lparam&KEY_EXTENDED)
			code += 0x100;
		if(code==VK_SHIFT)
		{
			// The scan code sits in bits 16 to 23 of lparam.
			const unsigned scan_code = (event.lparam>>16)&0xFF;
			code = scan_code==virtual_key_to_scan_code(VK_RSHIFT) ? VK_RSHIFT : VK_LSHIFT;
		}
		// Codes without an engine key arrive as button 0.
		set_button_state(sys_to_key(code), event.msg==WM_KEYDOWN, true);
	}
	else if(event.msg==WM_CHAR)
		signal_character.emit(event.wparam);
}

} // namespace Vyn::Input
