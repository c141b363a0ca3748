// Marks a file as being loaded for the span of a scope, so that loading it again from inside fails.
#pragma once

#include <string>

#include "core/non_copyable.h"

namespace Vyn::DataFile::Detail {

class LoadGuard: private NonCopyable
{
private:
	const std::string& name;

public:
	// Throws std::runtime_error "recursive load of <name>" when the name is being loaded on this thread.
	explicit LoadGuard(const std::string& name);
	~LoadGuard();
};

} // namespace Vyn::DataFile::Detail
