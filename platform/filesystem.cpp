// POSIX implementation of the file-system calls.
#include "platform/filesystem.h"
#include "platform/system_path.h"

#include <dirent.h>
#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace Vyn::Platform {

namespace {

// Runs call on the POSIX form of path; the result of call is the errno.
template <typename Call>
int on_posix_path(const std::string &path, Call call)
{
    if (starts_with_drive(path))
        return ENOENT;
    return call(posix_path(path).c_str());
}

int result_of(int rc)
{
    return rc == 0 ? 0 : errno;
}

long long modify_time(const struct stat &info)
{
    return static_cast<long long>(info.st_mtim.tv_sec) * 1000000 + info.st_mtim.tv_nsec / 1000;
}

// getpwuid_r and getgrgid_r report a missing entry as a null result, and
// some systems as one of these codes.
bool means_no_entry(int error)
{
    return error == 0 || error == ENOENT || error == ESRCH || error == EBADF || error == EPERM;
}

// Shared body of user_name and group_name: Record is passwd or group.
template <typename Record, typename Lookup, typename Name>
int account_name(unsigned id, std::optional<std::string> &name, Lookup lookup, Name field)
{
    std::vector<char> buffer(1024);
    Record record;
    Record *found = nullptr;
    int error;
    while ((error = lookup(id, &record, buffer.data(), buffer.size(), &found)) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (found)
    {
        name = record.*field;
        return 0;
    }
    name.reset();
    return means_no_entry(error) ? 0 : error;
}

} // namespace

int file_status(const std::string &path, bool follow_links, FileStatus &status)
{
    struct stat info;
    int error = on_posix_path(path, [&](const char *name) {
        return result_of(follow_links ? ::stat(name, &info) : ::lstat(name, &info));
    });
    if (error)
        return error;
    status.directory = S_ISDIR(info.st_mode);
    status.size = info.st_size;
    status.modify_usec = modify_time(info);
    status.owner = info.st_uid;
    status.group = info.st_gid;
    return 0;
}

bool path_exists(const std::string &path)
{
    struct stat info;
    return on_posix_path(path, [&](const char *name) { return result_of(::stat(name, &info)); }) == 0;
}

bool is_directory(const std::string &path)
{
    struct stat info;
    return on_posix_path(path, [&](const char *name) { return result_of(::stat(name, &info)); }) == 0
        && S_ISDIR(info.st_mode);
}

int make_directory(const std::string &path, int mode)
{
    return on_posix_path(path, [&](const char *name) { return result_of(::mkdir(name, mode)); });
}

int remove_directory(const std::string &path)
{
    return on_posix_path(path, [](const char *name) { return result_of(::rmdir(name)); });
}

int remove_file(const std::string &path)
{
    return on_posix_path(path, [](const char *name) { return result_of(::unlink(name)); });
}

int rename_path(const std::string &from, const std::string &to)
{
    if (starts_with_drive(to))
        return ENOENT;
    std::string target = posix_path(to);
    return on_posix_path(from, [&](const char *name) { return result_of(::rename(name, target.c_str())); });
}

int read_link(const std::string &path, std::string &target)
{
    return on_posix_path(path, [&](const char *name) {
        std::vector<char> buffer(PATH_MAX);
        for (;;)
        {
            ssize_t length = ::readlink(name, buffer.data(), buffer.size());
            if (length < 0)
                return errno;
            if (static_cast<std::size_t>(length) < buffer.size())
            {
                target.assign(buffer.data(), length);
                return 0;
            }
            buffer.resize(buffer.size() * 2);
        }
    });
}

int list_directory(const std::string &path, std::vector<std::string> &names)
{
    return on_posix_path(path, [&](const char *name) {
        std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(name), ::closedir);
        if (!dir)
            return errno;
        for (;;)
        {
            errno = 0;
            const dirent *entry = ::readdir(dir.get());
            if (!entry)
                return errno;
            names.emplace_back(entry->d_name);
        }
    });
}

int current_directory(std::string &path)
{
    std::vector<char> buffer(1024);
    while (!::getcwd(buffer.data(), buffer.size()))
    {
        if (errno != ERANGE)
            return errno;
        buffer.resize(buffer.size() * 2);
    }
    path = buffer.data();
    return 0;
}

int change_directory(const std::string &path)
{
    return on_posix_path(path, [](const char *name) { return result_of(::chdir(name)); });
}

int user_name(unsigned uid, std::optional<std::string> &name)
{
    return account_name<passwd>(uid, name, ::getpwuid_r, &passwd::pw_name);
}

int group_name(unsigned gid, std::optional<std::string> &name)
{
    return account_name<group>(gid, name, ::getgrgid_r, &group::gr_name);
}

int host_name(std::string &name)
{
    char buffer[HOST_NAME_MAX + 1] = {};
    if (::gethostname(buffer, sizeof buffer - 1) != 0)
        return errno;
    name = buffer;
    return 0;
}

} // namespace Vyn::Platform
