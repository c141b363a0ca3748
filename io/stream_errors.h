// Exceptions shared by all streams.
#pragma once

#include <stdexcept>
#include <string>
#include "io/mode.h"

namespace Vyn::IO {

// "read", "write", "read-write" or "generic" for the mode that was refused.
class invalid_access: public std::logic_error
{
public:
	explicit invalid_access(Mode mode);
};

// The offset in decimal from the start, "CUR%+d", "END%+d" or "SeekType(%d)".
class bad_seek: public std::runtime_error
{
public:
	bad_seek(FileOffset offset, SeekType type);
};

class file_not_found: public std::runtime_error
{
public:
	explicit file_not_found(const std::string& name): std::runtime_error(name) { }
};

class file_already_exists: public std::runtime_error
{
public:
	explicit file_already_exists(const std::string& name): std::runtime_error(name) { }
};

} // namespace Vyn::IO
