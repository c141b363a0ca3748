// The process's X error handler and the traps it reports to.
#include "platform/x_error_trap.h"

#include <map>
#include <stdexcept>

namespace Vyn::Platform {

namespace {

// Top of the stack of live traps, linked through outer. Each constructor pushes and each
// destructor pops, so traps have to end in the reverse order of their creation.
XErrorTrap* innermost_trap = nullptr;

std::map<::Display*, XErrorEvent>& pending_errors()
{
	// One slot per connection; try_emplace in record_x_error keeps the first untrapped error and
	// drops later ones until that one is thrown or forgotten.
	static std::map<::Display*, XErrorEvent> errors;
	return errors;
}

std::string text_of(const XErrorEvent& error)
{
	char text[256] = "";
	XGetErrorText(error.display, error.error_code, text, sizeof text);
	return text;
}

// "X_CreateWindow" for core requests, else the major and minor opcodes.
std::string request_name(const XErrorEvent& error)
{
	std::string number = std::to_string(error.request_code);
	char name[128] = "";
	XGetErrorDatabaseText(error.display, "XRequest", number.c_str(), "", name, sizeof name);
	if(*name)
		return name;
	return "X request "+number+"."+std::to_string(error.minor_code);
}

} // namespace

int record_x_error(::Display* display, XErrorEvent* error)
{
	// The error goes to the innermost trap of the same connection whose scope had begun when the
	// request was made. Example: an outer trap from serial 10 and an inner one from 20 get an
	// error of serial 15; the inner one is skipped and the outer one records it.
	for(XErrorTrap* trap = innermost_trap; trap; trap = trap->outer)
		if(trap->display==display && error->serial>=trap->first_serial)
		{
			if(!trap->has_error)
			{
				trap->has_error = true;
				trap->first_error = *error;
			}
			// Returning leaves the program running instead of taking Xlib's default exit.
			return 0;
		}
	pending_errors().try_emplace(display, *error);
	return 0;
}

void install_x_error_handler()
{
	static bool installed = false;
	// Only the first call sets the handler; later traps and connections reuse it.
	if(!installed)
		XSetErrorHandler(record_x_error);
	installed = true;
}

XErrorTrap::XErrorTrap(::Display* d):
	display(d),
	outer(innermost_trap),
	first_serial(NextRequest(d))
{
	// first_serial is taken from NextRequest before the push, so requests already made are
	// excluded from this trap.
	install_x_error_handler();
	innermost_trap = this;
}

XErrorTrap::~XErrorTrap()
{
	// Errors of requests still in flight belong to this scope.
	XSync(display, False);
	// The trap is popped only after the sync, so errors still in flight are still routed to it.
	innermost_trap = outer;
}

bool XErrorTrap::failed()
{
	// The sync makes every error of the requests so far reach record_x_error before has_error is
	// read.
	XSync(display, False);
	return has_error;
}

std::string XErrorTrap::error_text() const
{
	return has_error ? text_of(first_error) : std::string();
}

void XErrorTrap::check(const std::string& request)
{
	if(failed())
		throw std::runtime_error(request+": "+error_text());
}

void throw_pending_x_error(::Display* display)
{
	auto i = pending_errors().find(display);
	if(i==pending_errors().end())
		return;
	// The error is copied and erased before the throw, so the next call does not throw it again.
	XErrorEvent error = i->second;
	pending_errors().erase(i);
	throw std::runtime_error(request_name(error)+": "+text_of(error));
}

void forget_x_errors(::Display* display)
{
	pending_errors().erase(display);
}

} // namespace Vyn::Platform
