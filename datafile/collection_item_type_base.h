// How a collection handles one class of named objects, without the class itself.
#pragma once

#include <list>
#include <string>

#include "core/variant.h"

namespace Vyn::DataFile {

class Collection;
class Loader;
class Parser;

class CollectionItemTypeBase
{
public:
	class ExtractorBase
	{
	public:
		virtual ~ExtractorBase() = default;
	};

	// Hands out a stored item as a pointer to its base class B; the collection keeps the item.
	template<typename B>
	class Extractor: public ExtractorBase
	{
	public:
		// Throws type_mismatch when the item is not of the extractor's class.
		virtual B* extract(const Variant& item) const = 0;
	};

protected:
	std::string keyword;
	std::list<std::string> suffixes;
	std::list<ExtractorBase*> extractors;

	CollectionItemTypeBase() = default;

public:
	CollectionItemTypeBase(const CollectionItemTypeBase&) = delete;
	CollectionItemTypeBase& operator=(const CollectionItemTypeBase&) = delete;
	virtual ~CollectionItemTypeBase();

	// Also adds "." and the keyword as a suffix when no suffix is set yet.
	void set_keyword(const std::string& keyword);
	void add_suffix(const std::string& suffix);
	const std::string& get_keyword() const { return keyword; }
	// True when a suffix ends the name and is shorter than it; case matters.
	bool match_name(const std::string& name) const;

	// The first extractor to B, or null.
	template<typename B>
	const Extractor<B>* find_extractor() const
	{
		for(const ExtractorBase* extractor: extractors)
			if(auto* typed = dynamic_cast<const Extractor<B>*>(extractor))
				return typed;
		return nullptr;
	}

	// True when other serves the same class as this type.
	virtual bool is_same_kind(const CollectionItemTypeBase& other) const = 0;
	// True when the item is stored exactly as this type's class.
	virtual bool check_item_type(const Variant& item) const = 0;
	// Registers the keyword in a Collection::Loader with a handler that
	// defines one item by name; throws std::bad_cast for another loader.
	virtual void add_to_loader(Loader& loader) const = 0;
	virtual bool can_create() const = 0;
	// Has the creator make the item and stores it when it made one; throws
	// std::runtime_error "no creator" without a creator.
	virtual void create_item(Collection& collection, const std::string& name) const = 0;
	// Loads a new item from the parser and stores it under the name; on failure
	// the item is deleted and the collection is unchanged.
	virtual void load_item(Collection& collection, Parser& parser, const std::string& name) const = 0;
};

} // namespace Vyn::DataFile
