// Entry of a windowed build: a UTF-8 argument vector made from a UTF-16 command line.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Vyn {

// Splits a command line into arguments as the windowed platform's splitter does:
// blanks and tabs separate arguments, double quotes group, 2n backslashes before a
// quote give n backslashes and the quote groups, 2n+1 give n backslashes and a
// literal quote; the first argument, the program, ends at its closing quote or
// first blank and takes backslashes literally.
std::vector<std::u16string> split_command_line(const std::u16string& command_line);

/* One block holding argc + 1 pointers followed by the UTF-8 strings they point
to; argv()[argc()] is null.  Each argument is decoded as little-endian UTF-16
and encoded as UTF-8; a unit sequence or code point either codec rejects
throws that codec's exception. */
class Utf8Arguments
{
private:
	int count = 0;
	std::unique_ptr<char*[]> block;

public:
	explicit Utf8Arguments(const std::vector<std::u16string>& arguments);

	int argc() const { return count; }
	char** argv() const { return block.get(); }
};

// Converts the command line and returns Application::run's exit code, with
// instance as the platform data.  Conversion errors leave before the
// application starts, with no report.
int windowed_main(void* instance, const std::u16string& command_line);

} // namespace Vyn
