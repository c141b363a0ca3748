// Loaders bound to one object: plain, with a collection for named references, and for derived classes.
#pragma once

#include <typeinfo>

#include "datafile/exceptions.h"
#include "datafile/loader.h"

namespace Vyn::DataFile {

class Collection;

// Loader is a virtual base, so the loaders along a class hierarchy share one action map.
template<typename T>
class ObjectLoader: public virtual Loader
{
protected:
	T& obj;

public:
	explicit ObjectLoader(T& object): obj(object) { }

	T& get_object() const { return obj; }
};

template<typename T, typename C = Collection>
class CollectionObjectLoader: public ObjectLoader<T>
{
protected:
	C* coll = nullptr;

public:
	explicit CollectionObjectLoader(T& object): ObjectLoader<T>(object) { }
	CollectionObjectLoader(T& object, C& collection): ObjectLoader<T>(object), coll(&collection) { }

	// Throws no_collection naming T when the loader was made without one.
	C& get_collection() const
	{
		if(!coll)
			throw no_collection(typeid(T));
		return *coll;
	}
};

// The loader of a derived class T built on the loader B of one of its bases.
template<typename T, typename B>
class DerivedObjectLoader: public B
{
protected:
	T& derived;

public:
	explicit DerivedObjectLoader(T& object): B(object), derived(object) { }
	// The arguments after the object go to B's constructor: a collection, or
	// whatever else B's loaders are made with.
	template<typename... Extra>
	DerivedObjectLoader(T& object, Extra&... extra): B(object, extra...), derived(object) { }

	T& get_object() const { return derived; }
};

} // namespace Vyn::DataFile
