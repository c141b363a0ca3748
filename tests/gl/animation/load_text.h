// Loading data-file text into a loader, for the loader tests of this folder.
#pragma once

#include <string>

#include "datafile/loader.h"
#include "datafile/parser.h"
#include "io/memory.h"

namespace Vyn::GL::Testing {

// Throws what the loader throws; the source is named "test".
inline void load_text(DataFile::Loader& loader, const std::string& text)
{
	IO::Memory stream(text.data(), text.size());
	DataFile::Parser parser(stream, "test");
	loader.load(parser);
}

// The message of the load's exception, or "" when it succeeded.
inline std::string load_error(DataFile::Loader& loader, const std::string& text)
{
	try
	{
		load_text(loader, text);
	}
	catch(const std::exception& e)
	{
		return e.what();
	}
	return "";
}

} // namespace Vyn::GL::Testing
