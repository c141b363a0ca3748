// The item type of one class T: creator, extractors and loading of T.
#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "core/ref_ptr.h"
#include "core/variant.h"
#include "datafile/collection.h"
#include "datafile/collection_item_type_base.h"

namespace Vyn::DataFile {

// Owns at most one creator, deleted with the type, while extractors go to the base's list and are
// deleted there; the base's deleted copy operations keep the owned creator from being deleted
// twice.
template<typename T>
class CollectionItemType: public CollectionItemTypeBase
{
public:
	// Hides the collection class K, so one item type can hold a creator for any collection class.
	class CreatorBase
	{
	public:
		virtual ~CreatorBase() = default;
		// A new T owned by the caller, or null.
		virtual T* create(Collection& collection, const std::string& name) const = 0;
	};

	// Calls a member function of the collection class K; throws std::bad_cast
	// when the collection is not a K.
	template<typename K>
	class Creator: public CreatorBase
	{
	public:
		using Function = T* (K::*)(const std::string&);

	private:
		Function function;

	public:
		explicit Creator(Function f): function(f) { }

		T* create(Collection& collection, const std::string& name) const override
		{
			// The dynamic_cast to a reference throws std::bad_cast unless the collection's dynamic
			// type is K or derives from it; a null result from the member function is passed on as
			// it is.
			return (dynamic_cast<K&>(collection).*function)(name);
		}
	};

	// Hands out items stored as RefPtr<T> as pointers to their base B.
	template<typename B>
	class Extractor: public CollectionItemTypeBase::Extractor<B>
	{
	public:
		B* extract(const Variant& item) const override
		{
			// The T* from the stored RefPtr converts implicitly to B*, which the static_assert in
			// add_extractor guarantees.
			return item.value<RefPtr<T>>().get();
		}
	};

private:
	// Owned; stays null until set_creator, which is what can_create reports.
	CreatorBase* creator = nullptr;

public:
	CollectionItemType() = default;
	~CollectionItemType() override { delete creator; }

	// Returning *this lets calls chain; order matters: set_keyword("mesh") before any add_suffix
	// also adds ".mesh", but after add_suffix(".m") it adds nothing.
	CollectionItemType& set_keyword(const std::string& kw)
	{
		CollectionItemTypeBase::set_keyword(kw);
		return *this;
	}

	CollectionItemType& add_suffix(const std::string& suffix)
	{
		CollectionItemTypeBase::add_suffix(suffix);
		return *this;
	}

	// Replaces (and deletes) the creator.
	template<typename K>
	CollectionItemType& set_creator(T* (K::*function)(const std::string&))
	{
		// The new creator is built before the old one is deleted, so if the allocation throws the
		// type keeps its previous creator.
		CreatorBase* replacement = new Creator<K>(function);
		delete creator;
		creator = replacement;
		return *this;
	}

	template<typename B>
	CollectionItemType& add_extractor()
	{
		// Needed so that Extractor<B>::extract can turn a T* into a B* without a cast.
		static_assert(std::is_base_of_v<B, T>, "an item type extracts only base classes of its items");
		auto* extractor = new Extractor<B>;
		// If push_back throws, the list never took the extractor, so it is deleted here and the
		// exception passed on.
		try
		{
			extractors.push_back(extractor);
		}
		catch(...)
		{
			delete extractor;
			throw;
		}
		return *this;
	}

	bool is_same_kind(const CollectionItemTypeBase& other) const override
	{
		// The pointer converts to bool: true when other is a CollectionItemType<T> or derives from
		// one.
		return dynamic_cast<const CollectionItemType<T>*>(&other);
	}

	bool check_item_type(const Variant& item) const override
	{
		// An item held as a RefPtr to a class derived from T does not count.
		return item.holds<RefPtr<T>>();
	}

	void add_to_loader(Loader& loader) const override
	{
		auto& collection_loader = dynamic_cast<Collection::Loader&>(loader);
		// Registers Collection::Loader::item<T> under this type's keyword as a handler that takes
		// one string argument.
		collection_loader.add(keyword, new LoaderFunc1<Collection::Loader, const std::string&>(&Collection::Loader::item<T>));
	}

	bool can_create() const override { return creator; }

	void create_item(Collection& collection, const std::string& name) const override
	{
		if(!creator)
			throw std::runtime_error("no creator");
		// A null result from the creator is not an error; nothing is stored.
		if(T* item = creator->create(collection, name))
		{
			// The RefPtr deletes the item if collection.add throws; once add succeeds it lets go,
			// leaving the item with the collection.
			RefPtr<T> owner(item);
			collection.add(name, item);
			owner.release();
		}
	}

	void load_item(Collection& collection, Parser& parser, const std::string& name) const override
	{
		// T must be default-constructible; the RefPtr holds the new object until add succeeds, so
		// a throw from load or add deletes it.
		RefPtr<T> object(new T);
		Collection::ItemLoader<T, Collection::loader_takes_collection<T>> loader(*object, collection);
		loader.load(parser);
		collection.add(name, object.get());
		object.release();
	}
};

} // namespace Vyn::DataFile
