// Named objects with item types and sources; what loaders look named references up in.
#pragma once

#include "core/non_copyable.h"

namespace Vyn::DataFile {

class Collection: private NonCopyable
{
public:
	Collection() = default;
	virtual ~Collection() = default;
};

} // namespace Vyn::DataFile
