// The exceptions of the data-file library.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Vyn::DataFile {

// An error located in a data file: "source:line: message", or "source: message" for line 0.
class data_error: public std::runtime_error
{
public:
	std::string source;
	unsigned line;

	data_error(const std::string& source, unsigned line, const std::string& message);
	// The message is "<dynamic type of error> (<error.what()>)".
	data_error(const std::string& source, unsigned line, const std::exception& error);
};

// A tokenizer error: "after '<text read so far>'", or "at end of input" for an empty text.
class parse_error: public std::runtime_error
{
public:
	explicit parse_error(const std::string& token);
};

// A grammar error: "at '<token>'", or "at end of input" for an empty token.
class syntax_error: public std::runtime_error
{
public:
	explicit syntax_error(const std::string& token);
};

class bad_definition: public std::runtime_error
{
public:
	explicit bad_definition(const std::string& message): std::runtime_error(message) { }
};

class nesting_error: public std::logic_error
{
public:
	explicit nesting_error(const std::string& message): std::logic_error(message) { }
};

// No handler registered for the keyword; the message is the keyword.
class unknown_keyword: public std::runtime_error
{
public:
	explicit unknown_keyword(const std::string& keyword): std::runtime_error(keyword) { }
};

// No handler of the keyword fits the signature: "<keyword> <signature>".
class invalid_signature: public std::runtime_error
{
public:
	invalid_signature(const std::string& keyword, const std::string& signature);
};

// A loader of the named type needed a collection and has none.
class no_collection: public std::runtime_error
{
public:
	explicit no_collection(const std::type_info& type);
};

} // namespace Vyn::DataFile
