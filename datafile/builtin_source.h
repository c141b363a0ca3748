// A collection source over named texts that live in memory for the whole run.
#pragma once

#include <map>
#include <string>

#include "datafile/collection_source.h"

namespace Vyn::DataFile {

// The texts are neither copied nor freed: whoever adds one keeps it alive as
// long as the source.
class BuiltinSource: public CollectionSource
{
public:
	struct Object
	{
		const char* data = nullptr;
		unsigned size = 0;
	};

private:
	std::map<std::string, Object> objects;

public:
	// The text up to its first NUL byte; a name added again takes the new text.
	void add_object(const std::string& name, const char* data);
	void add_object(const std::string& name, const char* data, unsigned size);

	bool is_loadable(const CollectionItemTypeBase& type, const std::string& name) const override;
	std::list<std::string> get_names(const CollectionItemTypeBase& type) const override;
	// The parser's source name is the object's name.
	void load(Collection& collection, const CollectionItemTypeBase& type, const std::string& name) const override;
	IO::Seekable* open(const std::string& name) const override;
};

} // namespace Vyn::DataFile
