// Serving built-in texts through memory streams.
#include "datafile/builtin_source.h"

#include <cstring>

#include "datafile/collection_item_type_base.h"
#include "datafile/parser.h"
#include "io/memory.h"

namespace Vyn::DataFile {

void BuiltinSource::add_object(const std::string& name, const char* data)
{
	// strlen stops at the first NUL byte, and that byte is left out.
	add_object(name, data, std::strlen(data));
}

void BuiltinSource::add_object(const std::string& name, const char* data, unsigned size)
{
	// operator[] adds the name, or overwrites the entry if the name is already there.
	Object& object = objects[name];
	object.data = data;
	object.size = size;
}

bool BuiltinSource::is_loadable(const CollectionItemTypeBase&, const std::string& name) const
{
	return objects.count(name);
}

std::list<std::string> BuiltinSource::get_names(const CollectionItemTypeBase& type) const
{
	std::list<std::string> names;
	// The map keeps names sorted, so the list comes out in name order, filtered by the type.
	for(const auto& entry: objects)
		if(type.match_name(entry.first))
			names.push_back(entry.first);
	return names;
}

void BuiltinSource::load(Collection& collection, const CollectionItemTypeBase& type, const std::string& name) const
{
	auto i = objects.find(name);
	// An unknown name stores nothing, and the collection reads that as not found.
	if(i==objects.end())
		return;

	IO::Memory stream(i->second.data, i->second.size);
	Parser parser(stream, name);
	type.load_item(collection, parser, name);
}

IO::Seekable* BuiltinSource::open(const std::string& name) const
{
	auto i = objects.find(name);
	if(i==objects.end())
		return nullptr;
	// The caller owns the new stream.
	return new IO::Memory(i->second.data, i->second.size);
}

} // namespace Vyn::DataFile
