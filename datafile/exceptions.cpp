// Messages of the data-file exceptions.
#include "datafile/exceptions.h"

#include "core/demangle.h"
#include "strings/format.h"

namespace Vyn::DataFile {

namespace {

std::string readable_name(const std::type_info& type)
{
	const char* name = type.name();
	// A leading '*' in the raw type name is dropped so the demangler sees the plain name.
	if(*name=='*')
		++name;
	return Debug::demangle(name);
}

std::string located(const std::string& source, unsigned line, const std::string& message)
{
	if(line)
		return format("%s:%d: %s", source, line, message);
	return format("%s: %s", source, message);
}

std::string described(const std::exception& error)
{
	// For example, a std::out_of_range whose what() is "index" gives "std::out_of_range (index)".
	return format("%s (%s)", readable_name(typeid(error)), error.what());
}

std::string at_token(const char* form, const std::string& token)
{
	// An empty token stands for the end of input, since the parsers pass an empty string there.
	if(token.empty())
		return "at end of input";
	return format(form, token);
}

} // namespace

data_error::data_error(const std::string& src, unsigned ln, const std::string& message):
	std::runtime_error(located(src, ln, message)),
	source(src),
	line(ln)
{ }

// Delegates so that both forms store the source and line and build the location prefix the same
// way.
data_error::data_error(const std::string& src, unsigned ln, const std::exception& error):
	data_error(src, ln, described(error))
{ }

parse_error::parse_error(const std::string& token):
	std::runtime_error(at_token("after '%s'", token))
{ }

syntax_error::syntax_error(const std::string& token):
	std::runtime_error(at_token("at '%s'", token))
{ }

invalid_signature::invalid_signature(const std::string& keyword, const std::string& signature):
	std::runtime_error(format("%s %s", keyword, signature))
{ }

// The message is the demangled name of the type.
no_collection::no_collection(const std::type_info& type):
	std::runtime_error(readable_name(type))
{ }

} // namespace Vyn::DataFile
