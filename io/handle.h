// An operating-system handle and the system layer that reads, writes, seeks and closes it.
#pragma once

#include "io/mode.h"

namespace Vyn::IO {

// Holds one descriptor in a private record of its own; never closes it.
class Handle
{
public:
	// Holds the invalid value.
	Handle();
	Handle(const Handle& other);
	Handle& operator=(const Handle& other);
	~Handle();

	// True when the value is not the invalid one.
	explicit operator bool() const;
	int& operator*();
	int operator*() const;

private:
	struct Private;
	Private* priv;
};

// Bytes delivered, 0 at the end; throws system_error "ReadFile".
unsigned sys_read(Handle& handle, char* data, unsigned size);
// Writes the whole block or throws system_error "WriteFile".
unsigned sys_write(Handle& handle, const char* data, unsigned size);
// The new position from the start; throws system_error "SetFilePointer",
// or std::invalid_argument "sys_seek_type" for an unknown type.
FileOffset sys_seek(const Handle& handle, FileOffset offset, SeekType type);
// Closes a valid handle and leaves the invalid value in it.
void sys_close(Handle& handle);
// Hooks for blocking and inheritance changes; they do nothing here.
void sys_set_blocking(Handle& handle, bool blocking);
void sys_set_inherit(Handle& handle, bool inherit);

} // namespace Vyn::IO
