// The directory of the running program and the configuration, data and
// library directories derived from it.
#pragma once

#include <string>

#include "fs/path.h"

namespace Vyn::FS {

// The directory that holds the program: looked up in PATH when the text has
// no directory part, else taken relative to the current directory. The
// result is cached for the text; the reference stays valid until a call with
// another text.
const Path &get_program_directory(const std::string &program);

// Each starts from the directory of the program that start-up recorded and
// throws std::logic_error "no startup command" when none is recorded.
// Beside a "bin" or "sbin" directory: ..\etc (..\..\etc when that is "usr").
Path get_system_config_directory();
// Beside "bin" or "sbin": ..\share\<application name>; beside "MacOS": ..\Resources.
Path get_system_data_directory();
// Beside "bin" or "sbin": ..\lib\<application name>.
Path get_system_library_directory();

// The same; the argument is ignored.
Path get_system_config_directory(const std::string &ignored);
Path get_system_data_directory(const std::string &ignored);
Path get_system_library_directory(const std::string &ignored);

} // namespace Vyn::FS
