// Loading and opening the files of added directories.
#include "datafile/directory_source.h"

#include "datafile/collection_item_type_base.h"
#include "datafile/parser.h"
#include "fs/dir.h"
#include "io/buffered_file.h"

namespace Vyn::DataFile {

namespace {

// The entry joined to the directory, unless its name would be read as more
// (or other) than one component below it.
bool join_entry(const FS::Path& directory, const std::string& name, FS::Path& path)
{
	// A backslash is refused before joining, whatever the path class would make of it.
	if(name.find('\\')!=std::string::npos)
		return false;
	path = directory/FS::Path(name);
	// A name that the join turns into anything other than one component directly under the
	// directory, such as one holding '/', fails one of the two comparisons.
	return FS::basename(path)==name && FS::dirname(path)==directory;
}

} // namespace

void DirectorySource::add_directory(const FS::Path& directory, bool replace)
{
	for(const std::string& name: FS::list_files(directory))
	{
		auto existing = objects.find(name);
		// With replace unset, a name already held is skipped before its path is built, so the
		// first directory added keeps the name.
		if(existing!=objects.end() && !replace)
			continue;

		FS::Path path;
		// A skipped entry leaves any path the name already had unchanged.
		if(!join_entry(directory, name, path))
			continue;

		if(existing!=objects.end())
			existing->second = path;
		else
			objects.emplace(name, path);
	}
}

bool DirectorySource::lookup_file(const std::string& name, FS::Path& path) const
{
	auto i = objects.find(name);
	if(i==objects.end())
		return false;
	path = i->second;
	return true;
}

bool DirectorySource::is_loadable(const CollectionItemTypeBase&, const std::string& name) const
{
	// The type is not consulted: any listed name counts as loadable, while get_names filters by
	// the type's suffixes.
	return objects.count(name);
}

std::list<std::string> DirectorySource::get_names(const CollectionItemTypeBase& type) const
{
	std::list<std::string> names;
	for(const auto& entry: objects)
		if(type.match_name(entry.first))
			names.push_back(entry.first);
	return names;
}

void DirectorySource::load(Collection& collection, const CollectionItemTypeBase& type, const std::string& name) const
{
	FS::Path path;
	// An unknown name is ignored, as the source interface requires.
	if(!lookup_file(name, path))
		return;

	// The file and the parser live only for this call, so load_item must finish reading before it
	// returns.
	IO::BufferedFile file(path.str(), IO::MODE_READ);
	Parser parser(file, path.str());
	type.load_item(collection, parser, name);
}

IO::Seekable* DirectorySource::open(const std::string& name) const
{
	FS::Path path;
	if(!lookup_file(name, path))
		return nullptr;
	// The caller owns the returned file.
	return new IO::BufferedFile(path.str(), IO::MODE_READ);
}

} // namespace Vyn::DataFile
