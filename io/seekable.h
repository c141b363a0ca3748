// A stream that can be repositioned.
#pragma once

#include "io/base.h"

namespace Vyn::IO {

class Seekable: public Base
{
protected:
	Seekable() = default;

public:
	// The new position from the start.
	virtual FileOffset seek(FileOffset offset, SeekType type) = 0;
	virtual FileOffset tell() const = 0;
};

} // namespace Vyn::IO
