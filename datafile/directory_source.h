// A collection source over the entries of one or more directories.
#pragma once

#include <map>
#include <string>

#include "datafile/collection_source.h"
#include "fs/path.h"

namespace Vyn::DataFile {

/* Names are the bare entry names, compared byte for byte, and map to paths
fixed when the directory is added; a requested name is only ever a key, so no
request reaches a file outside the added directories.  Every load and open
opens the file afresh. */
class DirectorySource: public CollectionSource
{
private:
	std::map<std::string, FS::Path> objects;

public:
	/* Adds every entry of the directory, subdirectories as plain names.  A
	name held already keeps its path unless replace is set.  An entry name that
	is not one plain path component (one holding '\', say) is skipped.  Throws
	the system error "opendir" when the directory cannot be listed. */
	void add_directory(const FS::Path& directory, bool replace);

	// Copies the path of the name and returns true, or returns false.
	bool lookup_file(const std::string& name, FS::Path& path) const;

	bool is_loadable(const CollectionItemTypeBase& type, const std::string& name) const override;
	std::list<std::string> get_names(const CollectionItemTypeBase& type) const override;
	// Throws IO::file_not_found when the file has gone since it was listed.
	void load(Collection& collection, const CollectionItemTypeBase& type, const std::string& name) const override;
	IO::Seekable* open(const std::string& name) const override;
};

} // namespace Vyn::DataFile
