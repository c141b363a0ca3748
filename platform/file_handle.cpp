// File descriptor calls over POSIX.
#include "platform/file_handle.h"
#include "platform/system_path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vyn::Platform {

namespace {

int open_flags(const OpenOptions& options)
{
	int flags = (options.write ? (options.read ? O_RDWR : O_WRONLY) : O_RDONLY);
	if(options.write)
	{
		if(options.create)
			flags |= O_CREAT;
		if(options.truncate)
			flags |= O_TRUNC;
		if(options.exclusive)
			flags |= O_EXCL;
	}
	if(!options.inherit)
		flags |= O_CLOEXEC;
	return flags;
}

// Opening a directory read-only succeeds on Linux; it must fail like a write open does.
int refuse_directory(int descriptor)
{
	struct stat st;
	if(fstat(descriptor, &st)==0 && S_ISDIR(st.st_mode))
	{
		close(descriptor);
		return EISDIR;
	}
	return 0;
}

} // namespace

OpenResult open_file(const std::string& name, const OpenOptions& options)
{
	if(starts_with_drive(name))
		return { invalid_descriptor, ENOENT };

	int descriptor = open(posix_path(name).c_str(), open_flags(options), 0666);
	if(descriptor<0)
		return { invalid_descriptor, errno };
	if(int error = refuse_directory(descriptor))
		return { invalid_descriptor, error };
	return { descriptor, 0 };
}

bool parent_directory_exists(const std::string& name)
{
	if(starts_with_drive(name))
		return false;
	std::string path = posix_path(name);
	std::string::size_type slash = path.rfind('/');
	std::string parent = (slash==std::string::npos ? "." : slash==0 ? "/" : path.substr(0, slash));
	struct stat st;
	return stat(parent.c_str(), &st)==0 && S_ISDIR(st.st_mode);
}

TransferResult read_descriptor(int descriptor, void* data, std::size_t size)
{
	while(true)
	{
		ssize_t count = read(descriptor, data, size);
		if(count>=0)
			return { static_cast<std::size_t>(count), 0 };
		if(errno!=EINTR)
			return { 0, errno };
	}
}

TransferResult write_descriptor(int descriptor, const void* data, std::size_t size)
{
	const char* bytes = static_cast<const char*>(data);
	std::size_t done = 0;
	while(done<size)
	{
		ssize_t count = write(descriptor, bytes+done, size-done);
		if(count<0)
		{
			if(errno==EINTR)
				continue;
			return { done, errno };
		}
		done += count;
	}
	return { done, 0 };
}

SeekResult seek_descriptor(int descriptor, long long offset, SeekOrigin origin)
{
	static const int whence[] = { SEEK_SET, SEEK_CUR, SEEK_END };
	off_t position = lseek(descriptor, offset, whence[origin]);
	if(position<0)
		return { -1, errno };
	return { position, 0 };
}

int close_descriptor(int descriptor)
{
	return close(descriptor)==0 ? 0 : errno;
}

} // namespace Vyn::Platform
