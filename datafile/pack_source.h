// A collection source over pack files: an index of statements followed by the packed files' bytes.
#pragma once

#include <list>
#include <map>
#include <string>

#include "core/non_copyable.h"
#include "core/ref_ptr.h"
#include "datafile/collection_source.h"
#include "datafile/object_loader.h"
#include "io/mode.h"

namespace Vyn::DataFile {

/* Files and objects of every added pack share one namespace; the pack added
most recently wins for each name it brings.  Each packed file is read
through an IO::Slice of the pack: over the caller's stream, or over a
buffered file opened anew for every load and open and closed with the
slice. */
class PackSource: public CollectionSource, private NonCopyable
{
public:
	struct File;
	struct Object;
	using FileMap = std::map<std::string, File*>;
	using ObjectMap = std::map<std::string, Object*>;

	struct Pack
	{
		// "file" and "base_offset" of the index.
		class Loader: public ObjectLoader<Pack>
		{
		public:
			explicit Loader(Pack& pack);

		private:
			void file(const std::string& name);
		};

		std::string filename;
		IO::Seekable* io;
		IO::FileOffset base_offset = 0;
		std::list<File> files;

		Pack(IO::Seekable* stream, const std::string& name): filename(name), io(stream) { }

		// The files whose names the filter matches anywhere (all for an empty
		// filter), a later entry of one name replacing an earlier; throws bad_regex.
		void collect_files(FileMap& selected, const std::string& filter);
		/* Throws data_error naming the pack and the file for a file whose
		range lies outside the pack: a negative start or length, or an end past
		the end of the pack or beyond the largest offset. */
		void check_slices(const FileMap& selected) const;

	private:
		std::string slice_problem(const File& file, IO::FileOffset size) const;
		IO::FileOffset get_size() const;
	};

	struct File
	{
		// "object" and "slice" of a file entry.
		class Loader: public ObjectLoader<File>
		{
		public:
			explicit Loader(File& file);

		protected:
			// A file that declares no object is one object under its own name.
			void finish() override;

		private:
			void object(const std::string& name, const std::string& kind);
		};

		Pack* pack;
		std::string filename;
		IO::FileOffset offset = 0;
		IO::FileOffset length = 0;
		bool collection = false;
		std::list<Object> objects;

		File(Pack* owner, const std::string& name): pack(owner), filename(name) { }

		void collect_objects(ObjectMap& objects);
	};

	struct Object
	{
		File* file;
		std::string name;
		// The item type's keyword; empty to go by the name's suffix.
		std::string kind;
	};

	struct FileInfo
	{
		std::string name;
		IO::FileOffset size;
	};

private:
	std::list<Pack> packs;
	FileMap files;
	ObjectMap objects;

public:
	PackSource() = default;

	/* A pack added again (same name, or same stream) is not read again but
	its files, filtered anew, come to the front.  Errors of opening, of the
	index, of the filter (bad_regex) and of a file whose range lies outside
	the pack (data_error) propagate; the pack is then kept with the entries
	read, and nothing of it is merged. */
	void add_pack_file(const std::string& filename);
	void add_pack_file(const std::string& filename, const std::string& filter);
	// The caller keeps the stream alive as long as the source and every stream opened from it.
	void add_pack_io(IO::Seekable* stream, const std::string& name);
	void add_pack_io(IO::Seekable* stream, const std::string& name, const std::string& filter);

	// Name and length of every file, in name order.
	std::list<FileInfo> list_files() const;

	bool is_loadable(const CollectionItemTypeBase& type, const std::string& name) const override;
	std::list<std::string> get_names(const CollectionItemTypeBase& type) const override;
	/* Loads the object's whole file as a collection file, or has the type
	load it under the name.  Errors name the source "pack/file". */
	void load(Collection& collection, const CollectionItemTypeBase& type, const std::string& name) const override;
	// Opens a file by its file name, not by an object name.
	IO::Seekable* open(const std::string& name) const override;

	// A new stream over the file's bytes; throws std::invalid_argument "Slice"
	// for a range that starts below 0 or ends beyond the largest offset, which
	// only an entry not checked by adding its pack can have.
	static RefPtr<IO::Seekable> open_file(const File& file);
	// "pack/file".
	static std::string make_source_name(const File& file);

private:
	void add_pack(IO::Seekable* stream, const std::string& name, const std::string& filter);
	Pack* find_pack(IO::Seekable* stream, const std::string& name);
};

} // namespace Vyn::DataFile
