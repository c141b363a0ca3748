#include "gl/detail/as_gl_resources.h"

#include "gl/resources.h"

namespace Vyn::GL::Detail {

const Resources* as_gl_resources(const DataFile::Collection* collection)
{
	// The dynamic_cast yields null both for null and for a collection of another type.
	return dynamic_cast<const Resources*>(collection);
}

} // namespace Vyn::GL::Detail
