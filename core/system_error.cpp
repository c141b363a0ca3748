// system_error and the texts of system error codes.
#include "core/system_error.h"

#include <climits>

#include "platform/error_text.h"
#include "strings/text_converter.h"

namespace Vyn {

namespace {

std::string hexadecimal(int code)
{
	FormatSpec spec;
	spec.base = 16;
	TextConverter conv(spec);
	conv << code;
	return conv.get();
}

} // namespace

std::string system_error_text(int code)
{
	// Only the local copy changes, so a system_error built with -1 still reports -1 from code()
	// while its text is that of the last error.
	if(code==-1)
		code = Platform::last_error();
	std::string text = Platform::error_text(code);
	if(text.empty())
		return hexadecimal(code);
	return text;
}

system_error::system_error(const std::string& operation, int code):
	std::runtime_error(operation+": "+system_error_text(code)),
	error_code(code)
{ }

system_error::system_error(const std::string& operation, const std::string& error_text):
	std::runtime_error(operation+": "+error_text),
	error_code(INT_MIN)
{ }

} // namespace Vyn
