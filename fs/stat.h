// Status of a file-system entry: existence, kind, sizes, time and owner.
#pragma once

#include <optional>
#include <string>

#include "core/time_instant.h"
#include "fs/path.h"

namespace Vyn::FS {

enum FileType
{
    NONE = 0,
    REGULAR = 1, // anything that is not a directory
    DIRECTORY = 2
};

// A copyable description of one entry. The owner and group names are looked
// up on first request and then kept, in this Stat and in later copies.
class Stat
{
public:
    // The owner and group ids, kept for the lazy name lookup.
    struct OwnerInfo
    {
        unsigned owner;
        unsigned group;
    };

    // A missing entry: exists false, type NONE, zero sizes and time.
    Stat() = default;

    bool exists() const { return found; }
    FileType get_type() const { return type; }
    unsigned long long get_size() const { return size; }
    // The size padded up to a multiple of 512 bytes.
    unsigned long long get_alloc_size() const { return alloc_size; }
    const Time::Instant &get_modify_time() const { return mtime; }
    // "name/host"; an id without an account gives its number as the name.
    // Empty for a missing entry. Throws system_error "LookupAccountSid".
    const std::string &get_owner() const;
    const std::string &get_group() const;

private:
    friend Stat stat(const Path &path);
    friend Stat lstat(const Path &path);
    static Stat query(const Path &path, bool follow_links);
    void look_up_names() const;

    bool found = false;
    FileType type = NONE;
    unsigned long long size = 0;
    unsigned long long alloc_size = 0;
    Time::Instant mtime{0};
    mutable std::string owner;
    mutable std::string group;
    std::optional<OwnerInfo> owner_info;
};

// True when anything exists at the path; never throws.
bool exists(const Path &path);
// The status of the entry, following symbolic links. A missing entry in an
// existing directory gives a default Stat; any other failure throws
// system_error "CreateFile(<path>)".
Stat stat(const Path &path);
// As stat, but a symbolic link describes itself.
Stat lstat(const Path &path);

} // namespace Vyn::FS
