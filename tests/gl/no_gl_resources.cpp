// The loading-thread tests' stand-in for the GL collection lookup: their
// fake resources come from plain collections only.
#include "gl/detail/as_gl_resources.h"

namespace Vyn::GL::Detail {

const Resources* as_gl_resources(const DataFile::Collection*)
{
	return nullptr;
}

} // namespace Vyn::GL::Detail
