// Loading a whole data file into an object through the object's loader.
#pragma once

#include <string>

#include "datafile/detail/load_guard.h"
#include "datafile/parser.h"
#include "io/buffered_file.h"

namespace Vyn::DataFile {

/* Reads the file through L over the object. Throws IO::file_not_found for a
missing file, data_error for bad content, and std::runtime_error
"recursive load of <file>" when a handler asks for a file being loaded. */
template<typename T, typename L = typename T::Loader>
void load(T& obj, const std::string& filename)
{
	Detail::LoadGuard guard(filename);
	IO::BufferedFile in(filename, IO::MODE_READ);
	Parser parser(in, filename);
	L loader(obj);
	loader.load(parser);
}

} // namespace Vyn::DataFile
