// A registry of named, shared objects, found, created or loaded on first request.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "core/maputils.h"
#include "core/non_copyable.h"
#include "core/ref_ptr.h"
#include "core/variant.h"
#include "datafile/collection_item_type_base.h"
#include "datafile/collection_source.h"
#include "datafile/loader.h"
#include "datafile/loader_func.h"
#include "datafile/parser.h"
#include "io/seekable.h"
#include "io/stream_errors.h"

namespace Vyn::DataFile {

template<typename T>
class CollectionItemType;

/* A request for a name asks, in order, the stored items, the item type's
creator, each source in the order added, and last the fallback collection.
The collection owns its item types and items, not its sources nor its
fallback.  Loading is recursive on one thread: a loader may ask for further
names while an outer request is in progress, since map entries never move;
a name that is asked for again while it is being made fails instead of
recursing without end. */
class Collection: private NonCopyable
{
public:
	// Reads collection-definition files: each statement defines one item.
	class Loader;

	// The item's own loader, built with or without the collection.
	template<typename T, bool with_collection>
	class ItemLoader;

	// True when T's loader takes the collection beside the object.
	template<typename T>
	static constexpr bool loader_takes_collection = std::is_constructible_v<typename T::Loader, T&, Collection&>;

private:
	using TypeList = std::list<CollectionItemTypeBase*>;
	using ItemMap = std::map<std::string, Variant>;
	using SourceList = std::list<CollectionSource*>;

	TypeList types;
	ItemMap items;
	SourceList sources;
	Collection* fallback = nullptr;
	std::set<std::string> in_progress;

public:
	Collection() = default;
	virtual ~Collection();

	// A new item type for T, without keyword, suffixes, extractors or creator.
	template<typename T>
	CollectionItemType<T>& add_type()
	{
		auto* type = new CollectionItemType<T>;
		try
		{
			types.push_back(type);
		}
		catch(...)
		{
			delete type;
			throw;
		}
		return *type;
	}

	// The first item type registered for T; throws std::logic_error
	// "type not found in collection".
	template<typename T>
	CollectionItemType<T>& registered_type() const
	{
		for(CollectionItemTypeBase* type: types)
			if(auto* typed = dynamic_cast<CollectionItemType<T>*>(type))
				return *typed;
		throw std::logic_error("type not found in collection");
	}

	// The source is not owned and must outlive the collection's use.
	void add_source(CollectionSource& source);
	// Null clears the fallback; throws std::invalid_argument
	// "Collection::set_fallback" when the chain would reach this collection again.
	void set_fallback(Collection* other);

	/* Stores the item and takes sole ownership of it.  Throws
	std::invalid_argument "Collection::add(item)" for null and key_error for a
	name already stored; the caller keeps the item then. */
	template<typename T>
	void add(const std::string& name, T* item)
	{
		if(!item)
			throw std::invalid_argument("Collection::add(item)");

		RefPtr<T> owner(item);
		try
		{
			map_insert_new(items, name, Variant(owner));
		}
		catch(...)
		{
			owner.release();
			throw;
		}
	}

	/* The item as T, found, created or loaded.  Throws key_error when no
	one supplies the name and type_mismatch when the item is another class
	that no extractor converts. */
	template<typename T>
	T& get(const std::string& name)
	{
		using Item = std::remove_const_t<T>;
		return *extract<Item>(get_var(name, get_type<Item>(name)));
	}

	// The stored entry of the name, found, created or loaded for the type
	// (null: stored items only); throws key_error.
	Variant& get_var(const std::string& name, const CollectionItemTypeBase* type);

	// The type that serves requests for T under the name, or null.
	template<typename T>
	CollectionItemTypeBase* get_type(const std::string& name) const
	{
		for(CollectionItemTypeBase* type: types)
			if(dynamic_cast<CollectionItemType<T>*>(type))
				return type;

		CollectionItemTypeBase* candidate = nullptr;
		for(CollectionItemTypeBase* type: types)
			if(type->find_extractor<T>())
			{
				candidate = type;
				if(!name.empty() && type->match_name(name))
					return type;
			}
		return candidate;
	}

	// The T held by the entry, through an extractor if need be; throws type_mismatch.
	template<typename T>
	T* extract(const Variant& entry) const
	{
		if(entry.holds<RefPtr<T>>())
			return entry.value<RefPtr<T>>().get();

		if(const CollectionItemTypeBase* type = get_type_for_item(entry))
			if(auto* extractor = type->find_extractor<T>())
				if(T* item = extractor->extract(entry))
					return item;

		return entry.value<RefPtr<T>>().get();
	}

	CollectionItemTypeBase* get_type_for_item(const Variant& entry) const;
	CollectionItemTypeBase* get_type_of_same_kind(const CollectionItemTypeBase& type) const;

	// 1: stored as the type; 2: not stored, but a source can load it; 0: otherwise.
	int get_status(const std::string& name, const CollectionItemTypeBase& type) const;

	// The first stream a source opens for the name, owned by the caller; or null.
	IO::Seekable* open_raw(const std::string& name) const;

	// Appends the stored entries of the type and their names, in name order,
	// then optionally the names the sources offer.
	void gather_items(std::list<const Variant*>* entries, std::list<std::string>* names,
		const CollectionItemTypeBase& type, bool include_sources) const;
	// Appends, sorted, the names the sources offer for the type that are not stored.
	void gather_names_from_sources(std::list<std::string>& names, const CollectionItemTypeBase& type) const;

	// Stores every item of the type that a source lists.
	void load_all(const CollectionItemTypeBase& type);

private:
	Variant* find_item(const std::string& name);
	bool has_item(const std::string& name) const { return items.count(name); }
	// Creator first, then the sources; null when none stored the name.
	Variant* make_item(const std::string& name, const CollectionItemTypeBase& type);
	void load_from_source(CollectionSource& source, const CollectionItemTypeBase& type, const std::string& name);

	// Marks the name as being made; throws when it is already.
	class InProgress: private NonCopyable
	{
	private:
		std::set<std::string>& names;
		std::set<std::string>::iterator entry;

	public:
		InProgress(Collection& collection, const std::string& name);
		~InProgress() { names.erase(entry); }
	};
};

class Collection::Loader: public DataFile::Loader
{
private:
	Collection& collection;

	template<typename T>
	friend class CollectionItemType;

public:
	// Registers the keyword of every item type in registration order.
	explicit Loader(Collection& collection);

	Collection& get_collection() const { return collection; }

	/* Defines the item of the current statement: a new T loaded from the
	statement's block and stored under the name.  On failure the new item is
	deleted and nothing is stored. */
	template<typename T>
	void item(const std::string& name)
	{
		RefPtr<T> object(new T);
		ItemLoader<T, loader_takes_collection<T>> loader(*object, collection);
		load_sub_with(loader);
		collection.add(name, object.get());
		object.release();
	}
};

template<typename T>
class Collection::ItemLoader<T, true>: public T::Loader
{
public:
	ItemLoader(T& object, Collection& collection): T::Loader(object, collection) { }
};

template<typename T>
class Collection::ItemLoader<T, false>: public T::Loader
{
public:
	ItemLoader(T& object, Collection&): T::Loader(object) { }
};

/* Loads the file that the collection's sources open under the name into
the object, with T's loader built over the object and the further argument.
Throws IO::file_not_found with the name when no source opens it. */
template<typename T, typename A>
void load(T& object, Collection& collection, const std::string& name, A&& argument)
{
	std::unique_ptr<IO::Seekable> stream(collection.open_raw(name));
	if(!stream)
		throw IO::file_not_found(name);

	Parser parser(*stream, name);
	typename T::Loader loader(object, std::forward<A>(argument));
	loader.load(parser);
}

} // namespace Vyn::DataFile

#include "datafile/collection_item_type.h"
