// File-system calls: status, directories, links, renaming and account names.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Vyn::Platform {

// Every path is the engine's text form: '\' separates components and is
// turned into '/'; a path whose first component is a drive ("E:") names
// nothing here and fails with ENOENT. Functions returning int give 0 on
// success and the errno of the failing call otherwise.

struct FileStatus
{
    bool directory = false;
    unsigned long long size = 0;
    long long modify_usec = 0; // since 1970-01-01 UTC
    unsigned owner = 0;
    unsigned group = 0;
};

// stat, or lstat when follow_links is false.
int file_status(const std::string &path, bool follow_links, FileStatus &status);
// True when the path names anything (a dangling link counts as nothing).
bool path_exists(const std::string &path);
bool is_directory(const std::string &path);

int make_directory(const std::string &path, int mode);
int remove_directory(const std::string &path);
int remove_file(const std::string &path);
int rename_path(const std::string &from, const std::string &to);
int read_link(const std::string &path, std::string &target);

// Names in the directory in the order the system gives them, "." and ".."
// included.
int list_directory(const std::string &path, std::vector<std::string> &names);

int current_directory(std::string &path);
int change_directory(const std::string &path);

// The account name of an id; nullopt when the id has no entry.
int user_name(unsigned uid, std::optional<std::string> &name);
int group_name(unsigned gid, std::optional<std::string> &name);
int host_name(std::string &name);

} // namespace Vyn::Platform
