// The handle record and the system layer over the platform's descriptor calls.
#include "io/handle.h"

#include <stdexcept>
#include "core/system_error.h"
#include "platform/file_handle.h"

namespace Vyn::IO {

// The descriptor lives in this record rather than in the header; it starts as the platform's
// invalid value.
struct Handle::Private
{
	int descriptor = Platform::invalid_descriptor;
};

Handle::Handle():
	priv(new Private)
{ }

// A copy gets a record of its own holding the same descriptor, so both handles name one open file
// and neither closes it.
Handle::Handle(const Handle& other):
	priv(new Private(*other.priv))
{ }

// Only the value is copied into the existing record, so self-assignment is harmless and nothing is
// reallocated.
Handle& Handle::operator=(const Handle& other)
{
	priv->descriptor = other.priv->descriptor;
	return *this;
}

Handle::~Handle()
{
	delete priv;
}

Handle::operator bool() const
{
	return priv->descriptor!=Platform::invalid_descriptor;
}

// The writable reference lets owners store a freshly opened descriptor or reset it after closing.
int& Handle::operator*()
{
	return priv->descriptor;
}

int Handle::operator*() const
{
	return priv->descriptor;
}

unsigned sys_read(Handle& handle, char* data, unsigned size)
{
	Platform::TransferResult result = Platform::read_descriptor(*handle, data, size);
	if(result.error)
		throw system_error("ReadFile", result.error);
	return result.count;
}

unsigned sys_write(Handle& handle, const char* data, unsigned size)
{
	Platform::TransferResult result = Platform::write_descriptor(*handle, data, size);
	if(result.error)
		throw system_error("WriteFile", result.error);
	return result.count;
}

FileOffset sys_seek(const Handle& handle, FileOffset offset, SeekType type)
{
	// The type is checked before the cast because the platform's origins are taken to use the same
	// numbers 0 to 2.
	if(type!=FROM_BEGIN && type!=FROM_CURRENT && type!=FROM_END)
		throw std::invalid_argument("sys_seek_type");
	Platform::SeekResult result = Platform::seek_descriptor(*handle, offset, static_cast<Platform::SeekOrigin>(type));
	if(result.error)
		throw system_error("SetFilePointer", result.error);
	return result.position;
}

void sys_close(Handle& handle)
{
	// An invalid handle is left alone, and the reset after closing turns a second close into a
	// no-op.
	if(!handle)
		return;
	Platform::close_descriptor(*handle);
	*handle = Platform::invalid_descriptor;
}

void sys_set_blocking(Handle&, bool)
{ }

void sys_set_inherit(Handle&, bool)
{ }

} // namespace Vyn::IO
