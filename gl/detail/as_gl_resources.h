// The collection a resource's file came from, seen as the GL resource collection.
#pragma once

namespace Vyn::DataFile {
class Collection;
}

namespace Vyn::GL {

class Resources;

namespace Detail {

// Null for null and for a collection of another kind.  Kept apart from the
// manager's sources, which the loading-thread tests build without the GL classes.
const Resources* as_gl_resources(const DataFile::Collection* collection);

} // namespace Detail

} // namespace Vyn::GL
