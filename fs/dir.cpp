// Directory listing, tree creation and removal, the current directory and PATH lookup.
#include "fs/dir.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/mutex.h"
#include "core/system_error.h"
#include "fs/stat.h"
#include "platform/filesystem.h"
#include "strings/regex.h"
#include "strings/utils.h"

namespace Vyn::FS {

namespace {

// Serialises getcwd against chdir.
Mutex &current_directory_mutex()
{
    // A function-local static is built on first use, so the mutex exists even for calls made
    // during the static initialisation of other files.
    static Mutex mutex;
    return mutex;
}

// Holds the mutex for the rest of the enclosing call and releases it on every exit, also when
// check throws.
class Locked
{
public:
    explicit Locked(Mutex &m): mutex(m) { mutex.lock(); }
    ~Locked() { mutex.unlock(); }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;

private:
    Mutex &mutex;
};

void check(int error, const char *operation)
{
    // Zero means success; any other code goes to system_error with the operation name.
    if (error)
        throw system_error(operation, error);
}

// The listed name that equals component without regard to case, the
// byte-equal one first; null when none does.
const std::string *find_listed(const std::list<std::string> &names, const std::string &component)
{
    // The exact search runs first so that, with both "Data" and "data" listed, the component
    // "data" keeps its own spelling.
    auto exact = std::find(names.begin(), names.end(), component);
    if (exact != names.end())
        return &*exact;
    for (const std::string &name : names)
        if (compare_nocase(name, component) == 0)
            return &name;
    return nullptr;
}

} // namespace

not_a_directory::not_a_directory(const Path &path):
    std::runtime_error(path.str())
{ }

Path readlink(const Path &path)
{
    std::string target;
    check(Platform::read_link(path.str(), target), "readlink");
    return Path(target);
}

Path realpath(const Path &path)
{
    return path.is_absolute() ? path : getcwd() / path;
}

Path getcwd()
{
    Locked lock(current_directory_mutex());
    std::string text;
    check(Platform::current_directory(text), "GetCurrentDirectory");
    return Path(text);
}

void chdir(const Path &path)
{
    Locked lock(current_directory_mutex());
    check(Platform::change_directory(path.str()), "SetCurrentDirectory");
}

void mkdir(const Path &path, int mode)
{
    check(Platform::make_directory(path.str(), mode), "CreateDirectory");
}

void rmdir(const Path &path)
{
    check(Platform::remove_directory(path.str()), "RemoveDirectory");
}

void unlink(const Path &path)
{
    check(Platform::remove_file(path.str()), "DeleteFile");
}

void rename(const Path &from, const Path &to)
{
    check(Platform::rename_path(from.str(), to.str()), "MoveFileEx");
}

void mkpath(const Path &path, int mode)
{
    Path accumulated;
    for (const std::string &component : path)
    {
        accumulated /= Path(component);
        // A leading root or drive such as "\" or "C:" is never stat'ed or created; for "\a\b" only
        // "\a" and then "\a\b" are checked.
        if (accumulated.size() == 1 && accumulated.is_absolute())
            continue;
        // stat follows links, so a link to a directory is accepted as a directory.
        Stat status = stat(accumulated);
        if (!status.exists())
            mkdir(accumulated, mode);
        else if (status.get_type() != DIRECTORY)
            throw not_a_directory(accumulated);
    }
}

// A name holding '\' cannot be joined as one component; it is left in place,
// so the final rmdir fails rather than removing anything outside the tree.
void rmpath(const Path &path)
{
    for (const std::string &name : list_files(path))
    {
        if (name.find('\\') != std::string::npos)
            continue;
        Path entry = path / Path(name);
        if (lstat(entry).get_type() == DIRECTORY)
            rmpath(entry);
        else
            unlink(entry);
    }
    // Runs once the entries are gone, since only an empty directory can be removed.
    rmdir(path);
}

std::list<std::string> list_filtered(const Path &dir, const std::string &pattern)
{
    Regex regex(pattern);
    std::vector<std::string> names;
    check(Platform::list_directory(dir.str(), names), "opendir");
    std::list<std::string> result;
    for (const std::string &name : names)
        if (name != "." && name != ".." && !regex.match(name).empty())
            result.push_back(name);
    return result;
}

std::list<std::string> list_files(const Path &dir)
{
    return list_filtered(dir, std::string());
}

Path find_in_path(const std::string &name)
{
    const char *variable = std::getenv("PATH");
    std::list<Path> dirs;
    // An unset PATH is split as the empty string.
    for (const std::string &field : split(variable ? variable : "", ':', -1))
        dirs.emplace_back(field);
    return find_in_path(name, dirs);
}

Path find_in_path(const std::string &name, const std::list<Path> &dirs)
{
    for (const Path &dir : dirs)
    {
        Path candidate = dir / Path(name);
        // exists is used, not stat, because stat throws when the candidate's directory is missing;
        // realpath makes a relative PATH entry absolute against the current directory.
        if (exists(candidate))
            return realpath(candidate);
    }
    return Path();
}

Path correct_case(const Path &path)
{
    Path result;
    bool looking_up = true;
    for (const std::string &component : path)
    {
        // A leading "." is kept without a lookup, and once a component is not listed looking_up
        // stays false, since no directory below it can be listed.
        if (looking_up && !(result.empty() && component == "."))
        {
            // The first lookup lists the current directory; e.g. ".\src\MAIN.c", with "Src" listed
            // in the current directory and "main.c" in Src, gives ".\Src\main.c".
            std::list<std::string> names = list_files(result.empty() ? Path(".") : result);
            const std::string *listed = find_listed(names, component);
            if (listed)
            {
                result /= Path(*listed);
                continue;
            }
            looking_up = false;
        }
        result /= Path(component);
    }
    return result;
}

} // namespace Vyn::FS
