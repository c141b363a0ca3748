// File descriptor calls: open, read, write, seek and close, each failure returned with its errno.
#pragma once

#include <cstddef>
#include <string>

namespace Vyn::Platform {

constexpr int invalid_descriptor = -1;

struct OpenOptions
{
	bool read = false;
	bool write = false;
	bool create = false;
	bool truncate = false;
	bool exclusive = false;
	bool inherit = false;
};

struct OpenResult
{
	int descriptor;
	int error;
};

struct TransferResult
{
	std::size_t count;
	int error;
};

struct SeekResult
{
	long long position;
	int error;
};

// origin of seek_descriptor
enum SeekOrigin
{
	SEEK_ORIGIN_BEGIN,
	SEEK_ORIGIN_CURRENT,
	SEEK_ORIGIN_END
};

// Opens an engine file name ('\' separators accepted) with mode 0666 before
// umask; close-on-exec unless inherit.  A name starting with a drive
// ("C:") is not found; a directory fails with EISDIR.
OpenResult open_file(const std::string& name, const OpenOptions& options);

// Whether the directory that would hold the named file exists.
bool parent_directory_exists(const std::string& name);

// One read, retried on EINTR; a count of 0 is the end of the file.
TransferResult read_descriptor(int descriptor, void* data, std::size_t size);

// Writes every byte (pipes take short writes), retrying on EINTR; on failure
// the count says how much was written before it.
TransferResult write_descriptor(int descriptor, const void* data, std::size_t size);

SeekResult seek_descriptor(int descriptor, long long offset, SeekOrigin origin);

int close_descriptor(int descriptor);

} // namespace Vyn::Platform
