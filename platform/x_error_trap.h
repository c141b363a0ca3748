// X protocol errors caught in scopes of our own instead of Xlib's default exit.
#pragma once

#include <string>

#include <X11/Xlib.h>

namespace Vyn::Platform {

// While a trap lives, protocol errors of requests that its connection made in
// its lifetime are recorded in it (the first one counts). Traps nest; an error
// outside every trap of its connection waits for throw_pending_x_error. Main
// thread only.
class XErrorTrap
{
public:
	explicit XErrorTrap(::Display* display);
	~XErrorTrap();
	XErrorTrap(const XErrorTrap&) = delete;
	XErrorTrap& operator=(const XErrorTrap&) = delete;

	// Waits until the server has handled every request so far (XSync); true
	// when one of them failed.
	bool failed();
	// The server's text of the first error, such as "BadValue (integer
	// parameter out of range for operation)".
	std::string error_text() const;
	// Throws std::runtime_error "<request>: <error text>" when a request failed.
	void check(const std::string& request);

private:
	friend int record_x_error(::Display*, XErrorEvent*);

	::Display* display;
	XErrorTrap* outer;
	// Errors of earlier requests belong to the scope that made them.
	unsigned long first_serial;
	bool has_error = false;
	XErrorEvent first_error;
};

// Makes Xlib report protocol errors to the traps; done by every trap and
// connection of the layer.
void install_x_error_handler();
// Throws std::runtime_error "<X request name>: <error text>" for an error of
// the connection that came while no trap was active, and forgets it.
void throw_pending_x_error(::Display* display);
// Forgets what is recorded for a connection that is about to close.
void forget_x_errors(::Display* display);

} // namespace Vyn::Platform
