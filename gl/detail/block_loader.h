// Loading a statement's block with an object's loader, given the collection when there is one.
#pragma once

#include <memory>

#include "datafile/collection.h"
#include "datafile/loader.h"

namespace Vyn::GL::Detail {

/* From a handler of parent: L is built over the object and the extra
arguments, followed by the collection when it is not null, and loads the
current statement's block.  Returns the loader for what it chose. */
template<typename L, typename T, typename... Extra>
std::unique_ptr<L> load_block(DataFile::Loader& parent, DataFile::Collection* collection, T& object, Extra... extra)
{
	std::unique_ptr<L> loader = collection ? std::make_unique<L>(object, extra..., *collection) :
		std::make_unique<L>(object, extra...);
	parent.load_sub_with(*loader);
	return loader;
}

} // namespace Vyn::GL::Detail
