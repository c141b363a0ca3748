// Reading pack indexes and serving packed files through slices.
#include "datafile/pack_source.h"

#include <limits>
#include <memory>
#include <stdexcept>

#include "datafile/collection.h"
#include "datafile/exceptions.h"
#include "datafile/load.h"
#include "datafile/load_value.h"
#include "datafile/parser.h"
#include "io/buffered_file.h"
#include "io/slice.h"
#include "strings/format.h"
#include "strings/regex.h"

namespace Vyn::DataFile {

PackSource::Pack::Loader::Loader(Pack& pack):
	ObjectLoader<Pack>(pack)
{
	add("file", &Loader::file);
	add("base_offset", &Pack::base_offset);
}

void PackSource::Pack::Loader::file(const std::string& name)
{
	Pack& pack = get_object();
	// The new File points back to its pack; load_sub_with then fills it from the file statement's
	// block.
	pack.files.emplace_back(&pack, name);
	File::Loader loader(pack.files.back());
	load_sub_with(loader);
}

void PackSource::Pack::collect_files(FileMap& selected, const std::string& filter)
{
	// An empty filter selects every file of the pack.
	if(filter.empty())
	{
		for(File& file: files)
			selected[file.filename] = &file;
		return;
	}

	Regex regex(filter);
	for(File& file: files)
		if(!regex.match(file.filename).empty())
			selected[file.filename] = &file;
}

void PackSource::Pack::check_slices(const FileMap& selected) const
{
	// A pack that could not be opened has no files, and is not opened again.
	if(selected.empty())
		return;
	const IO::FileOffset size = get_size();
	for(const auto& [name, file]: selected)
	{
		const std::string problem = slice_problem(*file, size);
		if(!problem.empty())
			throw data_error(filename, 0, format("file %s %s", name, problem));
	}
}

// Empty for a range inside the pack.
std::string PackSource::Pack::slice_problem(const File& file, IO::FileOffset size) const
{
	if(file.length<0)
		return format("has a negative length %d", file.length);
	IO::FileOffset start = 0;
	IO::FileOffset end = 0;
	// Both terms of an overflowing sum have its sign.
	const bool start_overflows = __builtin_add_overflow(base_offset, file.offset, &start);
	// An overflow means both terms share a sign, so a negative offset overflowed below the start;
	// with base_offset 100 and offset -150, start is -50 and is reported too.
	if(start_overflows ? file.offset<0 : start<0)
		return "starts before the start of the pack";
	if(start_overflows || __builtin_add_overflow(start, file.length, &end))
		return format("ends beyond byte %d, past the end of the pack at %d", std::numeric_limits<IO::FileOffset>::max(), size);
	// With base_offset 10, offset 20 and length 30 the slice ends at 60, past a pack of 50 bytes.
	if(end>size)
		return format("ends at byte %d, past the end of the pack at %d", end, size);
	return std::string();
}

// A caller's stream is left where it was.
IO::FileOffset PackSource::Pack::get_size() const
{
	// Without a stream the pack file is opened just to measure its size.
	if(!io)
		return IO::BufferedFile(filename, IO::MODE_READ).seek(0, IO::FROM_END);
	const IO::FileOffset position = io->tell();
	const IO::FileOffset size = io->seek(0, IO::FROM_END);
	io->seek(position, IO::FROM_BEGIN);
	return size;
}

PackSource::File::Loader::Loader(File& file):
	ObjectLoader<File>(file)
{
	add("object", &Loader::object);
	// A slice statement gives the offset, then the length.
	add("slice", &File::offset, &File::length);
}

void PackSource::File::Loader::object(const std::string& name, const std::string& kind)
{
	File& file = get_object();
	file.objects.push_back(Object{&file, name, kind});
	// A file with object statements is later loaded as a whole collection file.
	file.collection = true;
}

void PackSource::File::Loader::finish()
{
	File& file = get_object();
	// A file without object statements becomes one object named after the file, whose empty kind
	// lets any type load it.
	if(!file.collection)
		file.objects.push_back(Object{&file, file.filename, std::string()});
}

void PackSource::File::collect_objects(ObjectMap& map)
{
	for(Object& object: objects)
		map[object.name] = &object;
}

void PackSource::add_pack_file(const std::string& filename)
{
	add_pack(nullptr, filename, std::string());
}

void PackSource::add_pack_file(const std::string& filename, const std::string& filter)
{
	add_pack(nullptr, filename, filter);
}

void PackSource::add_pack_io(IO::Seekable* stream, const std::string& name)
{
	add_pack(stream, name, std::string());
}

void PackSource::add_pack_io(IO::Seekable* stream, const std::string& name, const std::string& filter)
{
	add_pack(stream, name, filter);
}

PackSource::Pack* PackSource::find_pack(IO::Seekable* stream, const std::string& name)
{
	// A pack is known by its name or by its stream, so its index is read only once; later calls
	// apply only their filter.
	for(Pack& pack: packs)
		if(pack.filename==name || (stream && pack.io==stream))
			return &pack;
	return nullptr;
}

void PackSource::add_pack(IO::Seekable* stream, const std::string& name, const std::string& filter)
{
	Pack* pack = find_pack(stream, name);
	if(!pack)
	{
		pack = &packs.emplace_back(stream, name);
		if(stream)
		{
			Parser parser(*stream, name);
			Pack::Loader loader(*pack);
			loader.load(parser);
		}
		else
			DataFile::load(*pack, name);
	}

	FileMap selected;
	pack->collect_files(selected, filter);
	pack->check_slices(selected);
	for(const auto& [filename, file]: selected)
	{
		// Names from later calls replace earlier ones in files and objects.
		files[filename] = file;
		file->collect_objects(objects);
	}
}

std::list<PackSource::FileInfo> PackSource::list_files() const
{
	std::list<FileInfo> result;
	for(const auto& [name, file]: files)
		result.push_back(FileInfo{name, file->length});
	return result;
}

bool PackSource::is_loadable(const CollectionItemTypeBase& type, const std::string& name) const
{
	auto i = objects.find(name);
	return i!=objects.end() && (i->second->kind.empty() || i->second->kind==type.get_keyword());
}

std::list<std::string> PackSource::get_names(const CollectionItemTypeBase& type) const
{
	std::list<std::string> names;
	for(const auto& [name, object]: objects)
		if(object->kind.empty() ? type.match_name(name) : object->kind==type.get_keyword())
			names.push_back(name);
	return names;
}

void PackSource::load(Collection& collection, const CollectionItemTypeBase& type, const std::string& name) const
{
	auto i = objects.find(name);
	// An unknown name loads nothing.
	if(i==objects.end())
		return;

	const File& file = *i->second->file;
	RefPtr<IO::Seekable> stream = open_file(file);
	Parser parser(*stream, make_source_name(file));
	// A collection file may define several objects, so it is loaded whole through a collection
	// loader rather than as the one named item.
	if(file.collection)
	{
		Collection::Loader loader(collection);
		loader.load(parser);
	}
	else
		type.load_item(collection, parser, name);
}

IO::Seekable* PackSource::open(const std::string& name) const
{
	auto i = files.find(name);
	if(i==files.end())
		return nullptr;
	return open_file(*i->second).release();
}

RefPtr<IO::Seekable> PackSource::open_file(const File& file)
{
	const Pack& pack = *file.pack;
	IO::FileOffset start;
	// This sum overflows only when both terms share a sign; the overflow is refused before any
	// slice is made.
	if(__builtin_add_overflow(pack.base_offset, file.offset, &start))
		throw std::invalid_argument("Slice");

	if(pack.io)
		return RefPtr<IO::Seekable>(new IO::Slice(*pack.io, start, file.length));

	// The slice owns the pack file from here on; until then the file closes
	// itself when the slice is refused.
	auto pack_file = std::make_unique<IO::BufferedFile>(pack.filename, IO::MODE_READ);
	RefPtr<IO::Seekable> slice(new IO::Slice(*pack_file, start, file.length));
	slice->signal_destroyed.connect([owned = pack_file.get()] { delete owned; });
	pack_file.release();
	return slice;
}

std::string PackSource::make_source_name(const File& file)
{
	// Errors in a packed file then name it as "a.pack/b.dat".
	return format("%s/%s", file.pack->filename, file.filename);
}

} // namespace Vyn::DataFile
