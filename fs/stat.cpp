// File status queries and the lazy owner and group lookup.
#include "fs/stat.h"

#include <cerrno>

#include "core/system_error.h"
#include "platform/filesystem.h"

namespace Vyn::FS {

namespace {

// "name/host"; an id that has no account gives its number as the name.
std::string account_text(unsigned id, int (*lookup)(unsigned, std::optional<std::string> &))
{
    std::optional<std::string> name;
    if (int error = lookup(id, name))
        throw system_error("LookupAccountSid", error);
    std::string host;
    if (int error = Platform::host_name(host))
        throw system_error("LookupAccountSid", error);
    return (name ? *name : std::to_string(id)) + "/" + host;
}

} // namespace

const std::string &Stat::get_owner() const
{
    if (owner_info && owner.empty())
        look_up_names();
    return owner;
}

const std::string &Stat::get_group() const
{
    if (owner_info && group.empty())
        look_up_names();
    return group;
}

void Stat::look_up_names() const
{
    owner = account_text(owner_info->owner, Platform::user_name);
    group = account_text(owner_info->group, Platform::group_name);
}

// A missing entry counts as not found only when its directory exists; a
// missing directory on the way is an error, as on the original platform.
Stat Stat::query(const Path &path, bool follow_links)
{
    Platform::FileStatus status;
    if (int error = Platform::file_status(path.str(), follow_links, status))
    {
        if (error == ENOENT && Platform::is_directory(dirname(path).str()))
            return Stat();
        throw system_error("CreateFile(" + path.str() + ")", error);
    }
    Stat result;
    result.found = true;
    result.type = status.directory ? DIRECTORY : REGULAR;
    result.size = status.size;
    result.alloc_size = (status.size + 511) & ~511ULL;
    result.mtime = Time::Instant(status.modify_usec);
    result.owner_info = OwnerInfo{status.owner, status.group};
    return result;
}

bool exists(const Path &path)
{
    return Platform::path_exists(path.str());
}

Stat stat(const Path &path)
{
    return Stat::query(path, true);
}

Stat lstat(const Path &path)
{
    return Stat::query(path, false);
}

} // namespace Vyn::FS
