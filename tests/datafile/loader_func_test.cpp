/*
 * Tests the typed member-function actions a loader registers with add: the signature each one
 * derives from its parameter types, calls reached through a second base and a virtual override,
 * conversion of every argument from a parsed statement or from an ArgumentList, and std::bad_cast
 * when an action meets a loader of another class. load_text runs a string through an in-memory
 * stream and a parser named "a.txt" and returns either "" or the message of whatever was thrown.
 * parsed returns a single statement without loading it.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "datafile/argument_list.h"
#include "datafile/loader.h"
#include "io/memory.h"
#include "datafile/parser.h"
#include "gl/predicate.h"

using namespace Vyn::DataFile;
using Vyn::GL::Predicate;

namespace {

// A second base in front of which the loader's own subobject does not start.
class Counter
{
public:
	int count = 0;
	virtual ~Counter() = default;
	void increment() { ++count; }
};

// Registers "who" through a pointer to a virtual member, so the statement runs Derived::who on a
// Derived loader ("derived", not "base").
class Base: public virtual Loader
{
public:
	std::string log;

	Base() { add("who", &Base::who); }
	virtual void who() { log += "base"; }
};

// Counter comes after Base, so its subobject lies at an offset inside Derived; the "count" action
// must adjust the object pointer to reach it, or count would not reach 2.
class Derived: public Base, public Counter
{
public:
	Derived()
	{
		// The member pointer's class is Counter, not Derived.
		add("count", &Counter::increment);
		add("all", &Derived::all);
		add("five", &Derived::five);
		add("values", &Derived::values);
		add("predicates", &Derived::predicates);
		add("pair", &Derived::pair);
	}

	void who() override { log += "derived"; }
	void all() { log += "all"; }
	// Mixes all scalar kinds; the test expects the signature "sfiib", so unsigned also maps to
	// 'i'.
	void five(const std::string& s, float a, int b, unsigned c, bool d)
	{
		log += s+" "+std::to_string(a)+" "+std::to_string(b)+" "+std::to_string(c)+(d ? " true" : " false");
	}
	void values(const std::vector<unsigned>& v)
	{
		log += "values";
		for(unsigned x: v)
			log.append(" ").append(std::to_string(x));
	}
	void predicates(const std::vector<Predicate>& w) { log.append("predicates ").append(std::to_string(w.size())); }
	// Predicates are logged as their int values.
	void pair(Predicate a, Predicate b) { log += std::to_string(static_cast<int>(a))+" "+std::to_string(static_cast<int>(b)); }
};

class Unrelated: public Loader { };

std::string load_text(Loader& loader, const std::string& text)
{
	Vyn::IO::Memory stream(text.data(), text.size());
	Parser parser(stream, "a.txt");
	try
	{
		loader.load(parser);
	}
	catch(const std::exception& e)
	{
		return e.what();
	}
	return "";
}

// Returns only the statement the parser reads first.
Statement parsed(const std::string& text)
{
	Vyn::IO::Memory stream(text.data(), text.size());
	Parser parser(stream, "a.txt");
	return parser.parse();
}

} // namespace

TEST(LoaderFuncTest, SignaturesFollowTheParameters)
{
	// A handler with no parameters has an empty signature, a vector is its element letter followed
	// by '*', and an enum such as Predicate is 'e'.
	EXPECT_EQ(LoaderFunc0<Derived>(&Derived::all).get_signature(), "");
	EXPECT_EQ((LoaderFunc5<Derived, const std::string&, float, int, unsigned, bool>(&Derived::five).get_signature()),
		"sfiib");
	EXPECT_EQ((LoaderFunc1<Derived, const std::vector<unsigned>&>(&Derived::values).get_signature()), "i*");
	EXPECT_EQ((LoaderFunc2<Derived, Predicate, Predicate>(&Derived::pair).get_signature()), "ee");
}

TEST(LoaderFuncTest, CallsThroughBasesAndOverrides)
{
	Derived loader;
	// Each "count" lands on the Counter subobject (2 in all); who and all append to the shared log
	// in statement order.
	EXPECT_EQ(load_text(loader, "who; count; count; all;"), "");
	EXPECT_EQ(loader.log, "derivedall");
	EXPECT_EQ(loader.count, 2);
}

TEST(LoaderFuncTest, ConvertsEveryArgument)
{
	Derived loader;
	// -1 for the unsigned parameter wraps to 4294967295, and the float 2 prints as "2.000000"
	// through std::to_string.
	EXPECT_EQ(load_text(loader, "five \"s\" 2 -1 -1 true;"), "");
	EXPECT_EQ(loader.log, "s 2.000000 -1 4294967295 true");

	loader.log.clear();
	// A bare "values;" passes an empty vector, so only "values" is logged.
	EXPECT_EQ(load_text(loader, "values 0 1 -1; values; predicates LESS GREATER;"), "");
	EXPECT_EQ(loader.log, "values 0 1 4294967295valuespredicates 2");
}

TEST(LoaderFuncTest, AFailedConversionSkipsTheHandler)
{
	Derived loader;
	// UP is not a Predicate name, so the conversion fails before the handler runs, and the message
	// carries the file and line.
	EXPECT_EQ(load_text(loader, "predicates LESS UP GREATER;"),
		"a.txt:1: Vyn::lexical_error (conversion of 'UP' to Predicate)");
	// The first argument converts but the second does not, and neither handler runs, which leaves
	// the log empty.
	EXPECT_EQ(load_text(loader, "pair LESS DOWN;"), "a.txt:1: Vyn::lexical_error (conversion of 'DOWN' to Predicate)");
	EXPECT_EQ(loader.log, "");
}

TEST(LoaderFuncTest, WrongLoaderClassIsABadCast)
{
	Unrelated unrelated;
	Statement st = parsed("all;");
	// The action is bound to Derived, so running it on a loader of another class throws
	// std::bad_cast for both the statement overload and the ArgumentList overload.
	LoaderFunc0<Derived> action(&Derived::all);
	EXPECT_THROW(action.execute(unrelated, st), std::bad_cast);

	StatementInfo info("all", "");
	ArgumentList args(info);
	EXPECT_THROW(action.execute(unrelated, args), std::bad_cast);
}

TEST(LoaderFuncTest, ExecutesFromArgumentLists)
{
	Derived loader;
	// The list's signature matches the handler, but its values are stored as std::string, double,
	// long long and bool. 4294967297 converts to unsigned as 1 (2^32+1 wraps), and 0.5 narrows to
	// float.
	StatementInfo five_info("five", "sfiib");
	ArgumentList five(five_info);
	five.set(0, std::string("list"));
	five.set(1, 0.5);
	five.set(2, -2LL);
	five.set(3, 4294967297LL);
	five.set(4, false);
	LoaderFunc5<Derived, const std::string&, float, int, unsigned, bool> action(&Derived::five);
	action.execute(loader, five);
	EXPECT_EQ(loader.log, "list 0.500000 -2 1 false");

	loader.log.clear();
	// Here the second argument is an integer, yet the float parameter takes it: 7 becomes
	// "7.000000".
	StatementInfo int_info("five", "siiib");
	ArgumentList ints(int_info);
	ints.set(0, std::string("ints"));
	ints.set(1, 7LL);
	ints.set(2, 1LL);
	ints.set(3, 2LL);
	ints.set(4, true);
	action.execute(loader, ints);
	EXPECT_EQ(loader.log, "ints 7.000000 1 2 true");
}
