// The arguments of one binary statement in a flat buffer laid out by a StatementInfo.
#pragma once

#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "core/non_copyable.h"
#include "datafile/statement_info.h"

namespace Vyn::DataFile {

class ArgumentList: private NonCopyable
{
private:
	const StatementInfo* info;
	std::unique_ptr<char[]> data;

public:
	// Strings are constructed empty in the s and e slots; numbers and bools stay
	// unset until set. The layout is not owned and must outlive the list.
	explicit ArgumentList(const StatementInfo& layout);
	~ArgumentList();

	unsigned size() const { return info->key.signature.size(); }
	char letter(unsigned i) const { return info->key.signature[i]; }

	/* Argument i read as T: bool from a b slot, long long from an i slot, double
	from an f slot or an i slot's integer, std::string from an s or e slot. The
	slot is not checked against T: the layout came from the statement's own signature. */
	template<typename T>
	T get(unsigned i) const
	{
		static_assert(std::is_same_v<T, bool> || std::is_same_v<T, long long>
			|| std::is_same_v<T, double> || std::is_same_v<T, std::string>);
		if constexpr(std::is_same_v<T, double>)
		{
			if(letter(i)=='i')
				return static_cast<double>(slot<long long>(i));
		}
		return slot<T>(i);
	}

	// Stores argument i; T is the slot's own type.
	template<typename T>
	void set(unsigned i, const T& value) { slot<T>(i) = value; }

private:
	template<typename T>
	T& slot(unsigned i) const
	{
		return *std::launder(reinterpret_cast<T*>(data.get()+info->arg_offsets[i]));
	}

	bool holds_string(unsigned i) const { return letter(i)=='s' || letter(i)=='e'; }
};

} // namespace Vyn::DataFile
