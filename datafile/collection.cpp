// Lookup, creation and loading of named items, and collection-definition files.
#include "datafile/collection.h"

#include "strings/format.h"

namespace Vyn::DataFile {

Collection::~Collection()
{
	for(CollectionItemTypeBase* type: types)
		delete type;
}

void Collection::add_source(CollectionSource& source)
{
	sources.push_back(&source);
}

void Collection::set_fallback(Collection* other)
{
	// Walks the chain from other, because reaching this collection again would make lookups loop
	// forever; null skips the loop and clears the fallback.
	for(Collection* link = other; link; link = link->fallback)
		if(link==this)
			throw std::invalid_argument("Collection::set_fallback");
	fallback = other;
}

Variant& Collection::get_var(const std::string& name, const CollectionItemTypeBase* type)
{
	Collection* current = this;
	while(true)
	{
		if(Variant* entry = current->find_item(name))
			return *entry;
		// Without a type, only this collection's stored items count.
		if(!type)
			break;
		if(Variant* entry = current->make_item(name, *type))
			return *entry;

		Collection* next = current->fallback;
		if(!next)
			break;
		// The fallback is tried only with its own type of the same kind, and only when get_status
		// there is non-zero: stored as that type, or loadable from a source along its chain.
		const CollectionItemTypeBase* next_type = next->get_type_of_same_kind(*type);
		if(!next_type || !next->get_status(name, *next_type))
			break;
		current = next;
		type = next_type;
	}
	throw key_error(name);
}

Variant* Collection::find_item(const std::string& name)
{
	auto i = items.find(name);
	return i!=items.end() ? &i->second : nullptr;
}

Variant* Collection::make_item(const std::string& name, const CollectionItemTypeBase& type)
{
	// The guard covers the creator and the sources alike and releases the name on any exit, so a
	// loader that asks for this name again throws.
	InProgress guard(*this, name);

	if(type.can_create())
	{
		// A creator may store nothing, so the map is checked afterwards.
		type.create_item(*this, name);
		if(Variant* entry = find_item(name))
			return entry;
	}

	for(CollectionSource* source: sources)
	{
		source->load(*this, type, name);
		if(Variant* entry = find_item(name))
			return entry;
	}

	return nullptr;
}

Collection::InProgress::InProgress(Collection& collection, const std::string& name):
	names(collection.in_progress)
{
	bool inserted;
	// The iterator is kept so that the destructor erases exactly this entry.
	std::tie(entry, inserted) = names.insert(name);
	if(!inserted)
		throw std::runtime_error(format("recursive load of %s", name));
}

CollectionItemTypeBase* Collection::get_type_for_item(const Variant& entry) const
{
	// Types are tried in registration order, and the first match wins.
	for(CollectionItemTypeBase* type: types)
		if(type->check_item_type(entry))
			return type;
	return nullptr;
}

CollectionItemTypeBase* Collection::get_type_of_same_kind(const CollectionItemTypeBase& type) const
{
	for(CollectionItemTypeBase* candidate: types)
		if(candidate->is_same_kind(type))
			return candidate;
	return nullptr;
}

int Collection::get_status(const std::string& name, const CollectionItemTypeBase& type) const
{
	const Collection* current = this;
	const CollectionItemTypeBase* current_type = &type;
	while(true)
	{
		auto i = current->items.find(name);
		// A name stored as another type reports 0 without consulting the fallback.
		if(i!=current->items.end())
			return current_type->check_item_type(i->second) ? 1 : 0;

		// Sources are asked before the fallback; no creator is consulted here.
		for(CollectionSource* source: current->sources)
			if(source->is_loadable(*current_type, name))
				return 2;

		if(!current->fallback)
			return 0;
		current_type = current->fallback->get_type_of_same_kind(*current_type);
		if(!current_type)
			return 0;
		current = current->fallback;
	}
}

IO::Seekable* Collection::open_raw(const std::string& name) const
{
	for(CollectionSource* source: sources)
		if(IO::Seekable* stream = source->open(name))
			return stream;
	return nullptr;
}

void Collection::gather_items(std::list<const Variant*>* entries, std::list<std::string>* names,
	const CollectionItemTypeBase& type, bool include_sources) const
{
	for(const auto& [name, entry]: items)
		if(type.check_item_type(entry))
		{
			if(entries)
				entries->push_back(&entry);
			if(names)
				names->push_back(name);
		}

	if(names && include_sources)
		gather_names_from_sources(*names, type);
}

void Collection::gather_names_from_sources(std::list<std::string>& names, const CollectionItemTypeBase& type) const
{
	// The set drops names offered by more than one source and sorts them.
	std::set<std::string> found;
	for(CollectionSource* source: sources)
		for(const std::string& name: source->get_names(type))
			if(!has_item(name))
				found.insert(name);
	names.insert(names.end(), found.begin(), found.end());
}

void Collection::load_all(const CollectionItemTypeBase& type)
{
	// Each name is checked against the stored items in turn, so a name offered by two sources, or
	// one loaded by an earlier item's loader, loads only once.
	for(CollectionSource* source: sources)
		for(const std::string& name: source->get_names(type))
			if(!has_item(name))
				load_from_source(*source, type, name);
}

void Collection::load_from_source(CollectionSource& source, const CollectionItemTypeBase& type, const std::string& name)
{
	InProgress guard(*this, name);

	if(type.can_create())
	{
		type.create_item(*this, name);
		if(has_item(name))
			return;
	}
	// Only this source is asked, and whether it stored the name is not checked.
	source.load(*this, type, name);
}

Collection::Loader::Loader(Collection& c):
	collection(c)
{
	// Each type adds its own keyword, in registration order.
	for(CollectionItemTypeBase* type: collection.types)
		type->add_to_loader(*this);
}

} // namespace Vyn::DataFile
