// An unbuffered stream over one operating-system file.
#pragma once

#include <string>
#include "io/seekable.h"

namespace Vyn::IO {

enum CreateMode : unsigned
{
	CREATE = 1,
	TRUNCATE = 2,
	EXCLUSIVE = 4
};

constexpr CreateMode operator|(CreateMode a, CreateMode b) { return static_cast<CreateMode>(static_cast<unsigned>(a)|b); }

class File: public Seekable
{
private:
	Handle handle;

public:
	// Read-only access never creates or truncates.  Throws
	// std::invalid_argument "File::File mode" / "File::File create" for bad
	// flags, file_not_found when the file is missing from an existing
	// directory, file_already_exists for an exclusive create, and
	// system_error "CreateFile(name)" otherwise.
	File(const std::string& name, Mode mode = MODE_READ, CreateMode create = CREATE|TRUNCATE);
	// Emits signal_flush_needed, then closes the file.
	~File() override;

	void set_block(bool blocking) override;
	void set_inherit(bool inherit) override;

	// With MODE_APPEND every write goes to the end of the file.
	unsigned write(const char* data, unsigned size) override;
	unsigned read(char* data, unsigned size) override;
	const Handle& get_handle(Mode requested) override;

	// Emits signal_flush_needed and clears the end-of-file flag; a position
	// the system refuses throws system_error "SetFilePointer".
	FileOffset seek(FileOffset offset, SeekType type) override;
	FileOffset tell() const override;
};

} // namespace Vyn::IO
