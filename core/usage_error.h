// The exception for a bad command line or a help request, with the text to show beside it.
#pragma once

#include <stdexcept>
#include <string>

namespace Vyn {

// A command-line problem or a help request. The help text (a usage line or the help listing, possibly
// empty) is printed after the message.
class usage_error: public std::runtime_error
{
public:
	usage_error(const std::string& message, const std::string& help_text = std::string()):
		std::runtime_error(message),
		help(help_text)
	{ }

	const std::string& get_help() const { return help; }

private:
	std::string help;
};

} // namespace Vyn
