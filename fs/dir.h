// Directory listing, creating and removing trees, renaming, the current
// directory, absolute paths and looking programs up in PATH.
#pragma once

#include <list>
#include <stdexcept>
#include <string>

#include "fs/path.h"

namespace Vyn::FS {

// A component of a path to be created exists and is not a directory; the
// message is that path.
class not_a_directory: public std::runtime_error
{
public:
    explicit not_a_directory(const Path &path);
};

// Failures of the system throw system_error named after the operation
// ("CreateDirectory", "RemoveDirectory", "DeleteFile", "MoveFileEx", ...).

// The target of a symbolic link, as stored in the link.
Path readlink(const Path &path);
// path when it is absolute, else the current directory joined with it; no
// links are resolved and nothing need exist.
Path realpath(const Path &path);
Path getcwd();
void chdir(const Path &path);
// The mode is passed to the system; the umask applies.
void mkdir(const Path &path, int mode);
void rmdir(const Path &path);
void unlink(const Path &path);
// Replaces an existing target.
void rename(const Path &from, const Path &to);
// Creates the directory and every missing parent; throws not_a_directory
// when a component exists and is not a directory.
void mkpath(const Path &path, int mode);
// Removes the directory with everything below it, depth first. A symbolic
// link is removed itself, never followed.
void rmpath(const Path &path);

// The names in the directory (without "." and "..") that the regular
// expression finds a match in, in the order the system lists them.
std::list<std::string> list_filtered(const Path &dir, const std::string &pattern);
std::list<std::string> list_files(const Path &dir);

// The first directory of PATH (split at ':') holding name, as realpath of
// the joined path; the empty path when none does.
Path find_in_path(const std::string &name);
Path find_in_path(const std::string &name, const std::list<Path> &dirs);

// path with each name spelt as listed on disk, preferring the name that is
// byte-equal; after the first name not found the rest is kept as given.
Path correct_case(const Path &path);

} // namespace Vyn::FS
