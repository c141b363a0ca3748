// The exceptions of sound recognition and decoding.
#pragma once

#include <stdexcept>
#include <string>

namespace Vyn::AL {

// Data that no decoder recognises; the message is its first bytes in hexadecimal.
class unsupported_sound: public std::runtime_error
{
public:
	explicit unsupported_sound(const std::string& message): std::runtime_error(message) { }
};

// The text of a vorbisfile return code; "Unknown error (<code>)" for codes it does not name.
std::string ogg_error_text(int code);

// "<function>: <ogg_error_text(code)>", or the text given in place of the code's.
class ogg_error: public std::runtime_error
{
public:
	ogg_error(const std::string& function, int code);
	ogg_error(const std::string& function, const std::string& text);
};

// The code in decimal.
std::string mp3_error_text(int code);

// "<function>: <mp3_error_text(code)>".
class mp3_error: public std::runtime_error
{
public:
	mp3_error(const std::string& function, int code);
};

} // namespace Vyn::AL
