// Program directory lookup and the system directories beside it.
#include "fs/system_directories.h"

#include <stdexcept>

#include "core/application.h"
#include "fs/dir.h"

namespace Vyn::FS {

namespace {

// One program text and the directory worked out for it, kept between calls to
// get_program_directory.
struct ProgramDirectoryCache
{
    std::string program;
    Path directory;
};

// The directory of the command recorded at start-up through Application; a null command means none
// was recorded.
Path recorded_program_directory()
{
    const char *program = Application::get_argv0();
    if (!program)
        throw std::logic_error("no startup command");
    return get_program_directory(program);
}

bool is_binary_directory(const std::string &name)
{
    return name == "bin" || name == "sbin";
}

Path application_name()
{
    return Path(Application::get_name());
}

} // namespace

const Path &get_program_directory(const std::string &program)
{
    // One cache for the whole program. Every caller gets a reference to the same Path, so a call
    // with another text changes what earlier references show.
    static ProgramDirectoryCache cache;
    if (program == cache.program)
        return cache.directory;
    Path found;
    // Only a text with no slash or backslash is searched in PATH. When that search finds nothing,
    // the text is resolved with realpath against the current directory.
    if (program.find_first_of("/\\") == std::string::npos)
        found = find_in_path(program);
    if (found.empty())
        found = realpath(Path(program));
    cache.program = program;
    cache.directory = dirname(found);
    return cache.directory;
}

Path get_system_config_directory()
{
    Path dir = recorded_program_directory();
    // dir[-1] is the last component. A program outside bin or sbin keeps its configuration beside
    // itself.
    if (!is_binary_directory(dir[-1]))
        return dir;
    dir /= Path("..");
    // Under usr, configuration sits beside usr rather than inside it.
    if (dir[-1] == "usr")
        dir /= Path("..");
    return dir / Path("etc");
}

Path get_system_data_directory()
{
    Path dir = recorded_program_directory();
    std::string last = dir[-1];
    if (is_binary_directory(last))
        return dir / Path("..") / Path("share") / application_name();
    if (last == "MacOS")
        return dir / Path("..") / Path("Resources");
    return dir;
}

Path get_system_library_directory()
{
    Path dir = recorded_program_directory();
    if (!is_binary_directory(dir[-1]))
        return dir;
    return dir / Path("..") / Path("lib") / application_name();
}

// These forward to the forms without arguments.
Path get_system_config_directory(const std::string &)
{
    return get_system_config_directory();
}

Path get_system_data_directory(const std::string &)
{
    return get_system_data_directory();
}

Path get_system_library_directory(const std::string &)
{
    return get_system_library_directory();
}

} // namespace Vyn::FS
