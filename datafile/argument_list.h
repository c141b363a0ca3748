// The arguments of one binary statement in a flat buffer laid out by a StatementInfo.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "core/non_copyable.h"
#include "datafile/statement_info.h"

namespace Vyn::DataFile {

class ArgumentList: private NonCopyable
{
private:
	// Room for the arguments of most statements without a heap block.
	static constexpr unsigned local_size = 64;

	const StatementInfo* info;
	char* data;
	std::unique_ptr<char[]> heap;
	alignas(std::max_align_t) char local[local_size];

public:
	// Strings are constructed empty in the s and e slots; numbers and bools stay
	// unset until set. The layout is not owned and must outlive the list.
	explicit ArgumentList(const StatementInfo& layout):
		info(&layout),
		data(local)
	{
		if(layout.args_size>local_size || layout.has_strings)
			prepare();
	}

	~ArgumentList()
	{
		if(info->has_strings)
			destroy_strings();
	}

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

	// Argument i of an s or e slot, without a copy.
	const std::string& get_string(unsigned i) const { return slot<std::string>(i); }

	// Stores argument i; T is the slot's own type.
	template<typename T>
	void set(unsigned i, T value) { slot<T>(i) = std::move(value); }

private:
	template<typename T>
	T& slot(unsigned i) const
	{
		return *std::launder(reinterpret_cast<T*>(data+info->arg_offsets[i]));
	}

	// A heap block for a large layout, and the empty strings.
	void prepare();
	void destroy_strings();

	bool holds_string(unsigned i) const { return letter(i)=='s' || letter(i)=='e'; }
};

} // namespace Vyn::DataFile
