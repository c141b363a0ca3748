// A value of any copyable type behind a type-tagged heap store.
#pragma once

#include <type_traits>
#include <typeinfo>
#include "core/type_mismatch.h"

namespace Vyn {

/* Holds one value and reads it back only as its exact type: no conversion,
not even between numbers.  Every stored value costs one heap allocation and
every copy one more. */
class Variant
{
public:
	class StoreBase
	{
	public:
		virtual ~StoreBase() = default;
		// The type of the held value.
		virtual const std::type_info &type_id() const = 0;
		// A new heap store of the same class holding a copy of the value.
		virtual StoreBase *clone() const = 0;
	};

	template<typename T>
	class Store final: public StoreBase
	{
	public:
		T data;

		explicit Store(const T &d): data(d) { }
		const std::type_info &type_id() const override { return typeid(T); }
		StoreBase *clone() const override { return new Store(data); }
	};

private:
	StoreBase *store = nullptr;

	template<typename T>
	static constexpr bool is_value_type = !std::is_same_v<std::remove_cvref_t<T>, Variant>;

public:
	Variant() = default;

	template<typename T>
		requires is_value_type<T>
	Variant(const T &value): store(new Store<T>(value)) { }

	Variant(const Variant &other): store(other.store ? other.store->clone() : nullptr) { }
	~Variant() { delete store; }

	// The new store is built before the old one goes: the value may live
	// inside it.
	template<typename T>
		requires is_value_type<T>
	Variant &operator=(const T &value)
	{
		replace_store(new Store<T>(value));
		return *this;
	}

	Variant &operator=(const Variant &other)
	{
		replace_store(other.store ? other.store->clone() : nullptr);
		return *this;
	}

	// The held value; throws type_mismatch unless it is a T.
	template<typename T>
	T &value() { return typed_store<T>().data; }

	template<typename T>
	const T &value() const { return typed_store<T>().data; }

	// True when the held value is a T; never throws.
	template<typename T>
	bool holds() const { return dynamic_cast<const Store<T> *>(store); }

	// Throws type_mismatch naming T and the held type (void when empty).
	template<typename T>
	Store<T> &typed_store() { return *checked_cast<T>(store); }

	template<typename T>
	const Store<T> &typed_store() const { return *checked_cast<T>(store); }

private:
	template<typename T>
	static Store<T> *checked_cast(StoreBase *s)
	{
		if(auto *typed = dynamic_cast<Store<T> *>(s))
			return typed;
		throw type_mismatch(typeid(T), s ? s->type_id() : typeid(void));
	}

	void replace_store(StoreBase *s)
	{
		delete store;
		store = s;
	}
};

} // namespace Vyn
