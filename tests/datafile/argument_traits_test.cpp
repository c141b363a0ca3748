/*
 * Tests that ArgumentTraits maps C++ parameter types to signature letters and converts data-file
 * values into those types. The helpers build a one-keyword Statement from values, demangle type
 * names to build expected mismatch messages, and turn a thrown exception into its message text, so
 * error cases compare as plain strings. The cases cover numeric narrowing without range checks,
 * symbol conversion to Predicate, type mismatches decided by a value's letter, and vector
 * parameters that consume every remaining argument. They also repeat the conversions from an
 * ArgumentList built against a StatementInfo signature.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/demangle.h"
#include "core/type_mismatch.h"
#include "datafile/argument_traits.h"
#include "gl/predicate.h"

using namespace Vyn::DataFile;
using Vyn::GL::Predicate;

namespace {

template<typename T>
using Traits = ArgumentTraits<T>;

Statement statement_of(std::initializer_list<Value> values)
{
	Statement st("k");
	st.args = values;
	return st;
}

std::string readable(const std::type_info& type)
{
	return Vyn::Debug::demangle(type.name());
}

// Runs f and returns the what() text of any std::exception it throws, or "no error" if it returns
// normally. A missing throw therefore shows up as a mismatched string instead of an escaped
// exception.
template<typename F>
std::string error_of(F f)
{
	try
	{
		f();
	}
	catch(const std::exception& e)
	{
		return e.what();
	}
	return "no error";
}

} // namespace

TEST(ArgumentTraitsTest, Signatures)
{
	EXPECT_EQ(Traits<std::string>::signature(), "s");
	EXPECT_EQ(Traits<float>::signature(), "f");
	EXPECT_EQ(Traits<int>::signature(), "i");
	// Every integer type shares the letter i, and a vector appends a star to its element's letter.
	EXPECT_EQ(Traits<unsigned>::signature(), "i");
	EXPECT_EQ(Traits<long long>::signature(), "i");
	EXPECT_EQ(Traits<bool>::signature(), "b");
	EXPECT_EQ(Traits<Predicate>::signature(), "e");
	EXPECT_EQ(Traits<std::vector<unsigned>>::signature(), "i*");
	EXPECT_EQ(Traits<std::vector<Predicate>>::signature(), "e*");
}

TEST(ArgumentTraitsTest, NumbersAreCutAndNarrowedWithoutChecks)
{
	const long long two_24 = 1LL<<24;
	// The values are chosen to overflow or lose precision in the target types, at indices 0 to 6.
	Statement st = statement_of({Value('i', 2LL), Value('i', two_24+1), Value('f', 1e300), Value('f', 0.1),
		Value('i', -1LL), Value('i', 4294967296LL), Value('i', 2147483648LL)});
	EXPECT_EQ(Traits<float>::from_statement(st, 0), 2.0f);
	// 2^24+1 = 16777217 needs 25 significant bits, so the float conversion rounds it to 16777216.
	EXPECT_EQ(Traits<float>::from_statement(st, 1), static_cast<float>(two_24));
	// 1e300 is beyond the float range and becomes infinity rather than raising an error.
	EXPECT_EQ(Traits<float>::from_statement(st, 2), std::numeric_limits<float>::infinity());
	EXPECT_EQ(Traits<float>::from_statement(st, 3), 0.1f);
	// -1 wraps modulo 2^32 to 4294967295, 2^32 wraps to 0, and 2^31 read as int wraps to -2^31.
	EXPECT_EQ(Traits<unsigned>::from_statement(st, 4), 4294967295u);
	EXPECT_EQ(Traits<unsigned>::from_statement(st, 5), 0u);
	EXPECT_EQ(Traits<int>::from_statement(st, 6), -2147483648);
	// The same stored value as index 5 reads in full when the parameter is wide enough.
	EXPECT_EQ(Traits<long long>::from_statement(st, 5), 4294967296LL);
}

TEST(ArgumentTraitsTest, StringsBooleansAndEnumerations)
{
	Statement st = statement_of({Value('s', std::string("name")), Value('b', true),
		Value('e', Symbol("GREATER")), Value('e', Symbol("SIDEWAYS"))});
	EXPECT_EQ(Traits<std::string>::from_statement(st, 0), "name");
	EXPECT_TRUE(Traits<bool>::from_statement(st, 1));
	EXPECT_EQ(Traits<Predicate>::from_statement(st, 2), Vyn::GL::GREATER);
	// An unknown symbol throws a message that quotes the symbol and names the target type.
	EXPECT_EQ(error_of([&] { Traits<Predicate>::from_statement(st, 3); }), "conversion of 'SIDEWAYS' to Predicate");
}

TEST(ArgumentTraitsTest, WrongStoredTypeIsATypeMismatch)
{
	Statement st = statement_of({Value('f', 1LL), Value('i', 1.5), Value('e', std::string("LESS")),
		Value('i', 0LL)});
	// Emptying the Variant makes the stored type void, which the last case reports as the actual
	// type.
	st.args[3].data = Vyn::Variant();
	auto mismatch = [](const std::type_info& expected, const std::type_info& actual) {
		return "expected: "+readable(expected)+"\nactual: "+readable(actual);
	};
	// The letter decides what a float parameter requires.
	EXPECT_EQ(error_of([&] { Traits<float>::from_statement(st, 0); }), mismatch(typeid(double), typeid(long long)));
	// Under the letter i a float parameter expects long long, so a stored double is a mismatch
	// even though it would convert.
	EXPECT_EQ(error_of([&] { Traits<float>::from_statement(st, 1); }), mismatch(typeid(long long), typeid(double)));
	// An e value must hold a Symbol; a std::string with a valid predicate name is still rejected.
	EXPECT_EQ(error_of([&] { Traits<Predicate>::from_statement(st, 2); }), mismatch(typeid(Symbol), typeid(std::string)));
	// An empty Variant is reported with void as its actual type.
	EXPECT_EQ(error_of([&] { Traits<int>::from_statement(st, 3); }), mismatch(typeid(long long), typeid(void)));
}

TEST(ArgumentTraitsTest, VectorsTakeEveryArgument)
{
	Statement indices = statement_of({Value('i', 0LL), Value('i', 1LL), Value('i', -1LL)});
	// A vector parameter at index 0 collects all three values, with -1 wrapping to 4294967295. An
	// empty statement gives an empty vector.
	EXPECT_EQ(Traits<std::vector<unsigned>>::from_statement(indices, 0), (std::vector<unsigned>{0, 1, 4294967295u}));
	EXPECT_TRUE(Traits<std::vector<unsigned>>::from_statement(statement_of({}), 0).empty());

	Statement words = statement_of({Value('e', Symbol("LESS")), Value('e', Symbol("GREATER"))});
	EXPECT_EQ(Traits<std::vector<Predicate>>::from_statement(words, 0),
		(std::vector<Predicate>{Vyn::GL::LESS, Vyn::GL::GREATER}));
	// One bad symbol anywhere in the list fails the whole vector conversion.
	words.args.emplace_back('e', Symbol("UP"));
	EXPECT_EQ(error_of([&] { Traits<std::vector<Predicate>>::from_statement(words, 0); }),
		"conversion of 'UP' to Predicate");
}

TEST(ArgumentTraitsTest, FromArgumentLists)
{
	// The signature "ifsebi" fixes the letter of each slot. Unlike Statement values, the e slot
	// here is set from a std::string and still converts to LESS.
	StatementInfo info("k", "ifsebi");
	ArgumentList args(info);
	args.set(0, 3LL);
	args.set(1, 0.5);
	args.set(2, std::string("str"));
	args.set(3, std::string("LESS"));
	args.set(4, false);
	args.set(5, -1LL);
	EXPECT_EQ(Traits<float>::from_arguments(args, 0), 3.0f);
	EXPECT_EQ(Traits<float>::from_arguments(args, 1), 0.5f);
	EXPECT_EQ(Traits<std::string>::from_arguments(args, 2), "str");
	EXPECT_EQ(Traits<Predicate>::from_arguments(args, 3), Vyn::GL::LESS);
	EXPECT_FALSE(Traits<bool>::from_arguments(args, 4));
	// The same wrap of -1 to 4294967295 applies to argument lists.
	EXPECT_EQ(Traits<unsigned>::from_arguments(args, 5), 4294967295u);

	StatementInfo three("k", "iii");
	ArgumentList list(three);
	for(unsigned i = 0; i<3; ++i)
		list.set(i, static_cast<long long>(i)+10);
	// Each slot is set to its index plus 10, and the vector conversion starting at 0 reads all
	// three.
	EXPECT_EQ(Traits<std::vector<unsigned>>::from_arguments(list, 0), (std::vector<unsigned>{10, 11, 12}));

	StatementInfo words("k", "ee");
	ArgumentList names(words);
	names.set(0, std::string("LESS"));
	names.set(1, std::string("LEFT"));
	EXPECT_EQ(error_of([&] { Traits<std::vector<Predicate>>::from_arguments(names, 0); }),
		"conversion of 'LEFT' to Predicate");
}
