// The exception for a key that is missing from a map or already taken.
#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "strings/lexical_error.h"
#include "strings/text_converter.h"

namespace Vyn {

namespace Detail::KeyText {

// A decoy that ties with the generic stream writer, so that only a writer of
// the key's own type resolves the call below.
struct Unwritable { };
template<typename T>
Unwritable operator<<(TextConverter&, const T&);

template<typename T>
concept HasOwnWriter = requires(TextConverter& conv, const T& value) { conv << value; };

} // namespace Detail::KeyText

// A key type without a writer of its own and without a stream operator has no text form.
template<typename T>
concept HasTextForm = Detail::KeyText::HasOwnWriter<T>
	|| requires(std::ostream& stream, const T& value) { stream << value; };

class key_error: public std::runtime_error
{
public:
	template<typename T>
	explicit key_error(const T& key):
		std::runtime_error(make_what(typeid(T), format_key(key)))
	{ }

	// The key written with the default spec, or "<cannot display value>".
	template<typename T>
	static std::string format_key(const T& key)
	{
		try
		{
			TextConverter conv;
			if constexpr(HasTextForm<T>)
				conv << key;
			return conv.get();
		}
		catch(const lexical_error&)
		{
			return "<cannot display value>";
		}
	}

	// A string key escaped in double quotes; any other key as "<type>(<text>)".
	static std::string make_what(const std::type_info& type, const std::string& text);
};

} // namespace Vyn
