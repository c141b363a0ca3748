// The interface through which a collection reaches data it does not hold.
#pragma once

#include <list>
#include <string>

namespace Vyn::IO {
class Seekable;
}

namespace Vyn::DataFile {

class Collection;
class CollectionItemTypeBase;

/* A name the source lacks is never an error: is_loadable answers false, load
does nothing and open returns null; the collection decides what it means. */
class CollectionSource
{
public:
	virtual ~CollectionSource() = default;

	// True when load would store something for the name.
	virtual bool is_loadable(const CollectionItemTypeBase& type, const std::string& name) const = 0;
	// Every name this source would load as an item of the type, once each, in its name order.
	virtual std::list<std::string> get_names(const CollectionItemTypeBase& type) const = 0;
	// Parses the named object and has the type store it in the collection.
	virtual void load(Collection& collection, const CollectionItemTypeBase& type, const std::string& name) const = 0;
	// A new stream at position 0 over the named object's bytes, owned by the caller; or null.
	virtual IO::Seekable* open(const std::string& name) const = 0;
};

} // namespace Vyn::DataFile
