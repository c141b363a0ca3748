// Test helper: the text forms of the GL enumerations through TextConverter.
#pragma once

#include <string>

#include "strings/lexical_error.h"
#include "strings/text_converter.h"

namespace Vyn::Test {

template<typename E>
E read_enum(const std::string& text)
{
	E value{};
	TextConverter(text) >> value;
	return value;
}

// The reader's lexical_error message, or "accepted".
template<typename E>
std::string read_enum_error(const std::string& text)
{
	try
	{
		read_enum<E>(text);
	}
	catch(const lexical_error& error)
	{
		return error.what();
	}
	return "accepted";
}

template<typename E>
std::string write_enum(E value)
{
	TextConverter conv;
	conv << value;
	return conv.get();
}

} // namespace Vyn::Test
