// A value of any copyable type behind a type-tagged store, small values kept in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include "core/type_mismatch.h"

namespace Vyn {

/* Holds one value and reads it back only as its exact type: no conversion,
not even between numbers.  A value whose type moves without throwing and fits
the local buffer (numbers, bools, pointers, strings) is stored inside the
variant; any other costs one heap allocation, and every copy one more.  A
variant that has been moved from is empty. */
class Variant
{
private:
	static constexpr std::size_t local_size = 5*sizeof(void *);

public:
	class StoreBase
	{
	public:
		virtual ~StoreBase() = default;
		// The type of the held value.
		virtual const std::type_info &type_id() const = 0;
		// A store of the same class holding a copy of the value: in place at
		// local when it fits there, else on the heap.
		virtual StoreBase *clone(void *local) const = 0;
		// Moves the value into a new store in place at local; only for a store
		// that lives in place itself.
		virtual StoreBase *move_to(void *local) = 0;
	};

	template<typename T>
	class Store final: public StoreBase
	{
	public:
		T data;

		explicit Store(const T &d): data(d) { }
		explicit Store(T &&d): data(std::move(d)) { }
		const std::type_info &type_id() const override { return typeid(T); }
		StoreBase *clone(void *local) const override { return make(local, data); }
		StoreBase *move_to(void *local) override { return new(local) Store(std::move(data)); }

		template<typename V>
		static StoreBase *make(void *local, V &&value)
		{
			if constexpr(fits_locally)
				return new(local) Store(std::forward<V>(value));
			else
				return new Store(std::forward<V>(value));
		}

		static constexpr bool fits_locally = sizeof(Store)<=local_size
			&& alignof(Store)<=alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<T>;
	};

private:
	alignas(std::max_align_t) unsigned char local[local_size];
	StoreBase *store = nullptr;

	template<typename T>
	static constexpr bool is_value_type = !std::is_same_v<std::remove_cvref_t<T>, Variant>;

public:
	Variant() { }

	template<typename T>
		requires is_value_type<T>
	Variant(const T &value): store(Store<T>::make(local, value)) { }

	template<typename T>
		requires (is_value_type<T> && std::is_same_v<T, std::remove_cvref_t<T>> && !std::is_array_v<T>)
	Variant(T &&value): store(Store<T>::make(local, std::move(value))) { }

	Variant(const Variant &other): store(other.store ? other.store->clone(local) : nullptr) { }
	Variant(Variant &&other) noexcept { take(other); }
	~Variant() { clear(); }

	// The new value is built before the old one goes: it may live inside it.
	template<typename T>
		requires is_value_type<T>
	Variant &operator=(const T &value) { return *this = Variant(value); }

	Variant &operator=(const Variant &other)
	{
		if(this!=&other)
			*this = Variant(other);
		return *this;
	}

	Variant &operator=(Variant &&other) noexcept
	{
		if(this!=&other)
		{
			clear();
			take(other);
		}
		return *this;
	}

	// The held value; throws type_mismatch unless it is a T.
	template<typename T>
	T &value() { return typed_store<T>().data; }

	template<typename T>
	const T &value() const { return typed_store<T>().data; }

	// True when the held value is a T; never throws.
	template<typename T>
	bool holds() const { return store && typeid(*store)==typeid(Store<T>); }

	// Throws type_mismatch naming T and the held type (void when empty).
	template<typename T>
	Store<T> &typed_store() { return *checked_cast<T>(store); }

	template<typename T>
	const Store<T> &typed_store() const { return *checked_cast<T>(store); }

private:
	template<typename T>
	static Store<T> *checked_cast(StoreBase *s)
	{
		if(s && typeid(*s)==typeid(Store<T>))
			return static_cast<Store<T> *>(s);
		throw type_mismatch(typeid(T), s ? s->type_id() : typeid(void));
	}

	bool is_local() const
	{
		auto address = reinterpret_cast<std::uintptr_t>(store);
		auto begin = reinterpret_cast<std::uintptr_t>(local);
		return address>=begin && address<begin+local_size;
	}

	// Leaves other empty.
	void take(Variant &other) noexcept
	{
		if(other.is_local())
		{
			store = other.store->move_to(local);
			other.clear();
		}
		else
		{
			store = other.store;
			other.store = nullptr;
		}
	}

	void clear() noexcept
	{
		if(is_local())
			store->~StoreBase();
		else
			delete store;
		store = nullptr;
	}
};

} // namespace Vyn
