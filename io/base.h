// The abstract stream that every reader and writer of the engine works on.
#pragma once

#include <memory>
#include <string>
#include <sigc++/signal.h>
#include "core/mutex.h"
#include "core/non_copyable.h"
#include "io/handle.h"
#include "io/mode.h"
#include "io/stream_errors.h"

namespace Vyn::IO {

class Base: private NonCopyable
{
public:
	// Locks the stream's mutex, made on first use, for the guard's lifetime.
	class Synchronize: private NonCopyable
	{
	public:
		explicit Synchronize(Base& stream);
		~Synchronize();

	private:
		Base& stream;
	};

	// Emitted when the stream first reaches its end.
	sigc::signal<void()> signal_eof_reached;
	// Emitted before the stream repositions or closes its medium, so that
	// layers above write out what they hold and drop what they read ahead.
	sigc::signal<void()> signal_flush_needed;
	// Emitted at the start of the destructor.
	sigc::signal<void()> signal_destroyed;

protected:
	Mode mode = MODE_READ;
	bool eof_flag = false;

private:
	std::unique_ptr<Mutex> mutex;

protected:
	Base() = default;

public:
	virtual ~Base();

	// Throw std::logic_error for streams without a handle.
	virtual void set_block(bool blocking) = 0;
	virtual void set_inherit(bool inherit) = 0;

	virtual unsigned write(const char* data, unsigned size) = 0;
	// Bytes delivered, 0 at the end of the stream.
	virtual unsigned read(char* data, unsigned size) = 0;
	virtual unsigned put(char byte);
	// False once the stream has ended and no line is left.
	virtual bool getline(std::string& line);
	// A byte as 0 to 255, or -1 when nothing was read.
	virtual int get();
	// Throws invalid_access when the stream lacks the mode.
	virtual const Handle& get_handle(Mode requested) = 0;

	Mode get_mode() const { return mode; }
	bool eof() const { return eof_flag; }

protected:
	// Throws invalid_access(requested) unless the mode shares a bit with it.
	void check_access(Mode requested) const
	{
		if(!(mode&requested))
			throw invalid_access(requested);
	}
	// Sets the end-of-file flag, emitting signal_eof_reached when it was clear.
	void set_eof();
};

} // namespace Vyn::IO
