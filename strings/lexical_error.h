// Exceptions of the conversion layer between values and text.
#pragma once

#include <stdexcept>
#include <string>

namespace Vyn {

// A failed conversion between a value and text.
class lexical_error: public std::runtime_error
{
public:
	explicit lexical_error(const std::string& message): std::runtime_error(message) { }
};

// A conversion whose kind does not fit the value ("string conversion with numeric format").
class format_mismatch: public lexical_error
{
public:
	explicit format_mismatch(const std::string& message): lexical_error(message) { }
};

// A malformed conversion or format string, or a wrong number of format arguments.
class format_error: public std::logic_error
{
public:
	explicit format_error(const std::string& message): std::logic_error(message) { }
};

} // namespace Vyn
