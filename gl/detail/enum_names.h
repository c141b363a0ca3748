// The text forms of the engine's GL enumerations: one table of names per type.
#pragma once

#include <cstddef>
#include <string>

#include "strings/format.h"
#include "strings/lexical_error.h"
#include "strings/text_converter.h"

namespace Vyn {
namespace GL {
namespace Detail {

template<typename E>
struct EnumName
{
	E value;
	const char* name;
};

// Compares the converter's whole text, case-sensitively, with the names in
// table order; throws lexical_error "conversion of '<text>' to <type_name>"
// when none is equal, leaving the value alone.
template<typename E, std::size_t N>
void read_enum(const TextConverter& conv, E& value, const EnumName<E> (&names)[N], const char* type_name)
{
	const std::string& text = conv.get();
	for(const EnumName<E>& entry: names)
		if(text==entry.name)
		{
			value = entry.value;
			return;
		}
	throw lexical_error(format("conversion of '%s' to %s", text, type_name));
}

// The value's name, or the value formatted with unnamed_format ("Predicate(%#x)").
template<typename E, std::size_t N>
void write_enum(TextConverter& conv, E value, const EnumName<E> (&names)[N], const char* unnamed_format)
{
	for(const EnumName<E>& entry: names)
		if(entry.value==value)
			return conv.result(entry.name);
	conv.result(format(unnamed_format, static_cast<unsigned>(value)));
}

} // namespace Detail
} // namespace GL
} // namespace Vyn
