// Handler parameter types: their signature letters and their conversion from statement arguments and argument lists.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "datafile/argument_list.h"
#include "datafile/statement.h"
#include "strings/text_converter.h"

namespace Vyn::DataFile {

/* Specialised per plain parameter type. signature() gives the letters;
from_statement and from_arguments give the value of the parameter at a position
(a vector takes every argument). Callers convert only what the loader's
signature matching has accepted, so positions and letters are not checked again.
Wrong stored types throw type_mismatch; numbers are never range-checked. */
template<typename T, typename = void>
struct ArgumentTraits;

template<>
struct ArgumentTraits<std::string>
{
	static std::string signature() { return "s"; }

	static std::string from_statement(const Statement& st, unsigned i)
	{
		return st.args[i].data.value<std::string>();
	}

	static const std::string& from_arguments(const ArgumentList& args, unsigned i)
	{
		return args.get_string(i);
	}
};

// An integer argument is taken through double.
template<>
struct ArgumentTraits<float>
{
	static std::string signature() { return "f"; }

	static float from_statement(const Statement& st, unsigned i)
	{
		const Value& value = st.args[i];
		if(value.signature=='i')
			return static_cast<double>(value.data.value<long long>());
		return value.data.value<double>();
	}

	static float from_arguments(const ArgumentList& args, unsigned i)
	{
		return args.get<double>(i);
	}
};

// int and unsigned int take the low 32 bits; long long all of them.
template<typename T>
struct ArgumentTraits<T, std::enable_if_t<std::is_same_v<T, int> || std::is_same_v<T, unsigned>
	|| std::is_same_v<T, long long>>>
{
	static std::string signature() { return "i"; }

	static T from_statement(const Statement& st, unsigned i)
	{
		return static_cast<T>(st.args[i].data.value<long long>());
	}

	static T from_arguments(const ArgumentList& args, unsigned i)
	{
		return static_cast<T>(args.get<long long>(i));
	}
};

template<>
struct ArgumentTraits<bool>
{
	static std::string signature() { return "b"; }

	static bool from_statement(const Statement& st, unsigned i)
	{
		return st.args[i].data.value<bool>();
	}

	static bool from_arguments(const ArgumentList& args, unsigned i)
	{
		return args.get<bool>(i);
	}
};

/* An enumeration is read from a bare word by its own reader, an
operator>>(TextConverter&, E&) found beside E, which throws lexical_error for
names it does not know. */
template<typename E>
struct ArgumentTraits<E, std::enable_if_t<std::is_enum_v<E>>>
{
	static std::string signature() { return "e"; }

	static E from_name(const std::string& name)
	{
		TextConverter conv(name);
		E result{};
		conv >> result;
		return result;
	}

	static E from_statement(const Statement& st, unsigned i)
	{
		return from_name(st.args[i].data.value<Symbol>().name);
	}

	static E from_arguments(const ArgumentList& args, unsigned i)
	{
		return from_name(args.get<std::string>(i));
	}
};

// Any number of arguments of one letter, one element each, in order.
template<typename E>
struct ArgumentTraits<std::vector<E>, std::enable_if_t<std::is_enum_v<E> || std::is_same_v<E, unsigned>>>
{
	using Element = ArgumentTraits<E>;

	static std::string signature() { return Element::signature()+"*"; }

	static std::vector<E> from_statement(const Statement& st, unsigned)
	{
		std::vector<E> result;
		result.reserve(st.args.size());
		for(unsigned i = 0; i<st.args.size(); ++i)
			result.push_back(Element::from_statement(st, i));
		return result;
	}

	static std::vector<E> from_arguments(const ArgumentList& args, unsigned)
	{
		std::vector<E> result;
		result.reserve(args.size());
		for(unsigned i = 0; i<args.size(); ++i)
			result.push_back(Element::from_arguments(args, i));
		return result;
	}
};

} // namespace Vyn::DataFile
