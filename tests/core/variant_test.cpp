/*
 * Checks Variant, which holds one value of any type. holds<T>() and value<T>() match only the
 * exact stored type, and a mismatch throws type_mismatch naming both types, with void for an empty
 * variant. Copies duplicate the value, while moves hand it over and leave the source empty.
 * Counted tracks live instances so tests can see when held objects are created and destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>

#include "core/demangle.h"
#include "core/ref_ptr.h"
#include "core/variant.h"
#include "core/vector.h"

using Vyn::RefPtr;
using Vyn::Variant;

namespace {

struct Counted
{
	static int live;
	Counted() { ++live; }
	~Counted() { --live; }
};

int Counted::live = 0;

struct Base { virtual ~Base() = default; };
struct Derived: Base { };

std::string type_name(const std::type_info &type)
{
	return Vyn::Debug::demangle(type.name());
}

// Returns the type_mismatch text from reading v as T, or "no exception" when the read succeeds.
template<typename T>
std::string mismatch_message(const Variant &v)
{
	try
	{
		v.value<T>();
	}
	catch(const Vyn::type_mismatch &e)
	{
		return e.what();
	}
	return "no exception";
}

}

TEST(VariantTest, EmptyVariant)
{
	const Variant empty;
	EXPECT_FALSE(empty.holds<int>());
	EXPECT_EQ(mismatch_message<long long>(empty), "expected: long long\nactual: void");
	EXPECT_EQ(mismatch_message<std::string>(empty),
		"expected: "+type_name(typeid(std::string))+"\nactual: void");

	Variant copy(empty);
	EXPECT_FALSE(copy.holds<int>());
	EXPECT_EQ(mismatch_message<int>(copy), "expected: int\nactual: void");
}

TEST(VariantTest, ReadsOnlyAsExactType)
{
	Variant v = 5;
	EXPECT_TRUE(v.holds<int>());
	EXPECT_EQ(v.value<int>(), 5);
	// value<T>() gives a writable reference into the variant.
	v.value<int>() = 6;
	EXPECT_EQ(v.value<int>(), 6);

	EXPECT_FALSE(v.holds<long long>());
	EXPECT_FALSE(v.holds<float>());
	EXPECT_EQ(mismatch_message<long long>(v), "expected: long long\nactual: int");
	EXPECT_EQ(mismatch_message<float>(v), "expected: float\nactual: int");

	Variant derived = RefPtr<Derived>();
	// RefPtr<Derived> is not accepted as RefPtr<Base>; no conversion is applied.
	EXPECT_FALSE(derived.holds<RefPtr<Base>>());
	EXPECT_EQ(mismatch_message<RefPtr<Base>>(derived),
		"expected: "+type_name(typeid(RefPtr<Base>))+"\nactual: "+type_name(typeid(RefPtr<Derived>)));
}

TEST(VariantTest, HoldsVectorsAndStrings)
{
	Variant v = Vyn::LinAl::Vector<float, 3>(1, 2, 3);
	EXPECT_EQ((v.value<Vyn::LinAl::Vector<float, 3>>()[2]), 3.0f);
	// The vector size is part of the type.
	EXPECT_FALSE((v.holds<Vyn::LinAl::Vector<float, 4>>()));

	v = std::string("text");
	EXPECT_EQ(v.value<std::string>(), "text");
}

TEST(VariantTest, CopiesAreIndependent)
{
	Variant first = std::string("one");
	Variant copy(first);
	first = std::string("two");
	EXPECT_EQ(copy.value<std::string>(), "one");
	EXPECT_EQ(first.value<std::string>(), "two");

	Variant assigned;
	assigned = first;
	first = 3;
	EXPECT_EQ(assigned.value<std::string>(), "two");
}

TEST(VariantTest, AssigningFromOwnValueIsSafe)
{
	Variant v = std::string("a long enough text to live on the heap");
	// The assigned string refers into v's own storage, so it must be copied before the old value
	// goes; the text is long enough to be kept on the heap.
	v = v.value<std::string>();
	EXPECT_EQ(v.value<std::string>(), "a long enough text to live on the heap");

	Variant &alias = v;
	v = alias;
	EXPECT_EQ(v.value<std::string>(), "a long enough text to live on the heap");

	Counted::live = 0;
	v = RefPtr<Counted>(new Counted);
	// In the same way, the RefPtr's count must not reach zero between dropping the old value and
	// storing the new one.
	v = v.value<RefPtr<Counted>>();
	EXPECT_EQ(Counted::live, 1);
	v = 0;
	EXPECT_EQ(Counted::live, 0);
}

TEST(VariantTest, RefPtrReferencesFollowCopiesAndAssignment)
{
	Counted::live = 0;
	{
		Variant v = RefPtr<Counted>(new Counted);
		{
			Variant copy(v);
			EXPECT_EQ(copy.value<RefPtr<Counted>>().get(), v.value<RefPtr<Counted>>().get());
		}
		EXPECT_EQ(Counted::live, 1);

		Variant other(v);
		// Replacing one of two holders drops only its reference; the object dies with the last
		// holder.
		v = std::string("replaced");
		EXPECT_TRUE(v.holds<std::string>());
		EXPECT_EQ(Counted::live, 1);
		other = std::string("replaced too");
		EXPECT_EQ(Counted::live, 0);
	}
	EXPECT_EQ(Counted::live, 0);
}

TEST(VariantTest, PlainPointerIsNotOwned)
{
	Counted::live = 0;
	Counted target;
	{
		Variant v = &target;
		Variant copy(v);
		EXPECT_EQ(copy.value<Counted *>(), &target);
	}
	// A plain pointer is copied as an address, and the pointee is never deleted.
	EXPECT_EQ(Counted::live, 1);
}

namespace {

// Too large to be kept in place; every copy is counted.
struct Large: Counted
{
	double values[8] = {1, 2, 3, 4, 5, 6, 7, 8};

	Large() = default;
	// Only a copy constructor is declared, so there is no implicit move, and every construction of
	// a Large from another counts one more instance.
	Large(const Large &other): Counted() { std::copy(other.values, other.values+8, values); }
};

}

TEST(VariantTest, MovesTakeTheValueAndLeaveTheSourceEmpty)
{
	Counted::live = 0;
	{
		Variant small = RefPtr<Counted>(new Counted);
		Variant large = Large();
		Variant moved_small(std::move(small));
		Variant moved_large;
		moved_large = std::move(large);
		EXPECT_FALSE(small.holds<RefPtr<Counted>>());
		EXPECT_FALSE(large.holds<Large>());
		// The count is one Counted from the RefPtr plus one Large. The temporary Large was
		// destroyed and the move copied nothing, so the large value's storage was handed over.
		EXPECT_EQ(Counted::live, 2);
		EXPECT_EQ(moved_large.value<Large>().values[7], 8.0);

		Variant copy_large(moved_large);
		// Copying the variant copies the Large, which adds an instance.
		EXPECT_EQ(Counted::live, 3);
		EXPECT_EQ(copy_large.value<Large>().values[0], 1.0);
		moved_small = std::move(copy_large);
		// The move assignment destroys the RefPtr's Counted and takes the Large without copying
		// it, so the count goes from 3 to 2.
		EXPECT_EQ(Counted::live, 2);
	}
	EXPECT_EQ(Counted::live, 0);
}
