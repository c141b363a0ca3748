/*
 * Tests the LoadValue actions that ObjectLoader::add builds for members: signature letters from
 * member types, storing without range checks, actions inherited by derived loaders, input from
 * statements and from ArgumentList, type errors, and pointer members resolved by name through a
 * Collection.
 */
#include "datafile/load_value.h"

#include <gtest/gtest.h>

#include "core/demangle.h"
#include "core/type_mismatch.h"
#include "datafile/argument_list.h"
#include "datafile/builtin_source.h"
#include "datafile/exceptions.h"
#include "datafile/statement_info.h"
#include "io/memory.h"
#include "stand_in_items.h"

namespace Vyn::DataFile {
namespace {

using namespace Testing;

struct Settings
{
	unsigned divisor = 4;
	long long offset = 0;
	float strength = 0;
	bool hdr = false;
	bool normal_map = false;
	std::string custom;
	float width = 0;
	float height = 0;

	class Loader: public ObjectLoader<Settings>
	{
	public:
		explicit Loader(Settings& settings): ObjectLoader<Settings>(settings)
		{
			add("size_divisor", &Settings::divisor);
			add("base_offset", &Settings::offset);
			add("strength", &Settings::strength);
			add("hdr", &Settings::hdr);
			add("normal_map", &Settings::normal_map);
			// A second keyword for the same member; whichever statement comes later sets it.
			add("normalmap", &Settings::normal_map);
			add("custom", &Settings::custom);
			// One action sets two members from two arguments.
			add("size", &Settings::width, &Settings::height);
		}
	};
};

// A base class's stored values run for the loader of a derived class.
struct PostTemplate
{
	unsigned size_divisor = 4;

	class Loader: public ObjectLoader<PostTemplate>
	{
	public:
		explicit Loader(PostTemplate& post): ObjectLoader<PostTemplate>(post)
		{
			add("size_divisor", &PostTemplate::size_divisor);
		}
	};
};

struct BloomTemplate: PostTemplate
{
	float strength = 0;

	// The derived loader keeps the keywords of PostTemplate::Loader and adds its own.
	class Loader: public DerivedObjectLoader<BloomTemplate, PostTemplate::Loader>
	{
	public:
		explicit Loader(BloomTemplate& bloom): DerivedObjectLoader<BloomTemplate, PostTemplate::Loader>(bloom)
		{
			add("strength", &BloomTemplate::strength);
		}
	};
};

// The parser is named "test", which starts every error text below.
void load_text(Loader& loader, const std::string& text)
{
	IO::Memory stream(text.data(), text.size());
	Parser parser(stream, "test");
	loader.load(parser);
}

// Builds a statement directly, so no signature is checked before an action runs.
Statement statement(const std::string& keyword, std::vector<Value> args)
{
	Statement result(keyword);
	result.args = std::move(args);
	return result;
}

TEST(LoadValueTest, SignaturesFollowTheMemberTypes)
{
	// All integer types give i, float gives f, bool b and string s; a pointer to an item is given
	// by name, so it is s too.
	EXPECT_EQ((LoadValue1<Settings, long long>(&Settings::offset).get_signature()), "i");
	EXPECT_EQ((LoadValue1<Settings, unsigned>(&Settings::divisor).get_signature()), "i");
	EXPECT_EQ((LoadValue1<Settings, float>(&Settings::strength).get_signature()), "f");
	EXPECT_EQ((LoadValue1<Settings, bool>(&Settings::hdr).get_signature()), "b");
	EXPECT_EQ((LoadValue1<Settings, std::string>(&Settings::custom).get_signature()), "s");
	EXPECT_EQ((LoadValue1<Animation, const Armature*>(&Animation::armature).get_signature()), "s");
	EXPECT_EQ((LoadValue2<Settings, float, float>(&Settings::width, &Settings::height).get_signature()), "ff");
}

TEST(LoadValueTest, StoresWithoutRangeChecks)
{
	Settings settings;
	Settings::Loader loader(settings);
	load_text(loader,
		"size_divisor -1;\n"
		"base_offset 4294967301;\n"
		"strength 2;\n"
		"hdr true;\n"
		"custom \"x\";\n"
		"size 8 12;\n");
	// -1 in an unsigned member wraps to 4294967295, and the 64-bit offset keeps a value above 32
	// bits.
	EXPECT_EQ(settings.divisor, 4294967295u);
	EXPECT_EQ(settings.offset, 4294967301LL);
	EXPECT_EQ(settings.strength, 2.0f);
	EXPECT_TRUE(settings.hdr);
	EXPECT_EQ(settings.custom, "x");
	// Integer arguments are accepted for float members.
	EXPECT_EQ(settings.width, 8.0f);
	EXPECT_EQ(settings.height, 12.0f);
}

TEST(LoadValueTest, DerivedLoadersRunTheBaseClassActions)
{
	BloomTemplate bloom;
	BloomTemplate::Loader loader(bloom);
	load_text(loader, "size_divisor 2; strength 2;");
	EXPECT_EQ(bloom.size_divisor, 2u);
	EXPECT_EQ(bloom.strength, 2.0f);
}

TEST(LoadValueTest, TwoKeywordsShareAMemberAndTheLaterStatementWins)
{
	Settings settings;
	Settings::Loader loader(settings);
	load_text(loader, "normal_map true; normalmap false; strength 1.5; strength 0.25;");
	EXPECT_FALSE(settings.normal_map);
	EXPECT_EQ(settings.strength, 0.25f);
}

TEST(LoadValueTest, WrongArgumentsLeaveMembersAsTheyWere)
{
	Settings settings;
	Settings::Loader loader(settings);
	LoadValue1<Settings, std::string> custom(&Settings::custom);
	settings.custom = "kept";
	try
	{
		// An integer argument for a string member throws type_mismatch naming std::string and long
		// long, and the member stays "kept".
		custom.execute(loader, statement("custom", {Value('i', 5LL)}));
		FAIL();
	}
	catch(const type_mismatch& error)
	{
		EXPECT_STREQ(error.what(), type_mismatch(typeid(std::string), typeid(long long)).what());
	}
	EXPECT_EQ(settings.custom, "kept");

	// The first member is set before the second argument is read
	LoadValue2<Settings, float, float> size(&Settings::width, &Settings::height);
	EXPECT_THROW(size.execute(loader, statement("size", {Value('f', 3.0), Value('s', std::string("x"))})), type_mismatch);
	// width already holds 3 when the string argument fails, while height keeps its default.
	EXPECT_EQ(settings.width, 3.0f);
	EXPECT_EQ(settings.height, 0.0f);

	Animation animation;
	Animation::Loader other(animation);
	// Running the action with a loader for a different object type throws bad_cast.
	EXPECT_THROW(custom.execute(other, statement("custom", {Value('s', std::string("x"))})), std::bad_cast);
}

TEST(LoadValueTest, ArgumentListsReadSlotsByTheStatementsLetters)
{
	Settings settings;
	Settings::Loader loader(settings);

	// The "ii" slots hold integers, which are converted to float for both members.
	StatementInfo integers("size", "ii");
	ArgumentList from_integers(integers);
	from_integers.set(0, 8LL);
	from_integers.set(1, -1LL);
	LoadValue2<Settings, float, float>(&Settings::width, &Settings::height).execute(loader, from_integers);
	EXPECT_EQ(settings.width, 8.0f);
	EXPECT_EQ(settings.height, -1.0f);

	StatementInfo floats("strength", "f");
	ArgumentList from_float(floats);
	from_float.set(0, 0.5);
	LoadValue1<Settings, float>(&Settings::strength).execute(loader, from_float);
	EXPECT_EQ(settings.strength, 0.5f);

	StatementInfo integer("size_divisor", "i");
	ArgumentList from_integer(integer);
	from_integer.set(0, 4294967301LL);
	LoadValue1<Settings, unsigned>(&Settings::divisor).execute(loader, from_integer);
	LoadValue1<Settings, long long>(&Settings::offset).execute(loader, from_integer);
	// 4294967301 = 2^32+5, so the unsigned member keeps 5 while the long long member keeps the
	// whole value.
	EXPECT_EQ(settings.divisor, 5u);
	EXPECT_EQ(settings.offset, 4294967301LL);
}

TEST(LoadValueTest, HdrWithAnIntegerNeverReachesTheAction)
{
	Settings settings;
	Settings::Loader loader(settings);
	try
	{
		// The parser finds that "hdr" has no i signature and throws invalid_signature before any
		// action runs.
		load_text(loader, "hdr 1;");
		FAIL();
	}
	catch(const data_error& error)
	{
		EXPECT_STREQ(error.what(), "test:1: Vyn::DataFile::invalid_signature (hdr i)");
	}
}

class NamedResourceTest: public testing::Test
{
protected:
	Collection collection;
	BuiltinSource source;
	Animation animation;

	NamedResourceTest()
	{
		collection.add_type<Armature>().add_suffix(".arma").set_keyword("armature");
		source.add_object("rig.arma", "links 7;");
		collection.add_source(source);
	}
};

TEST_F(NamedResourceTest, LoadedOnFirstUseAndSharedAfter)
{
	// With the collection given, the name is loaded from the source on first use.
	Animation::Loader loader(animation, collection);
	load_text(loader, "armature \"rig.arma\";");
	ASSERT_NE(animation.armature, nullptr);
	EXPECT_EQ(animation.armature->links, 7u);

	Animation second;
	Animation::Loader second_loader(second, collection);
	load_text(second_loader, "armature \"rig.arma\";");
	// A second loader gets the same stored armature, not a new load.
	EXPECT_EQ(second.armature, animation.armature);
}

TEST_F(NamedResourceTest, MissingNameKeepsThePointer)
{
	Animation::Loader loader(animation, collection);
	load_text(loader, "armature \"rig.arma\";");
	const Armature* before = animation.armature;
	try
	{
		// The missing name throws key_error wrapped with the location, and the pointer keeps its
		// earlier value.
		load_text(loader, "armature \"gone.arma\";");
		FAIL();
	}
	catch(const data_error& error)
	{
		EXPECT_STREQ(error.what(), "test:1: Vyn::key_error (\"gone.arma\")");
	}
	EXPECT_EQ(animation.armature, before);
}

TEST_F(NamedResourceTest, ResolvedFromArgumentLists)
{
	Animation::Loader loader(animation, collection);
	StatementInfo info("armature", "s");
	ArgumentList arguments(info);
	arguments.set(0, std::string("rig.arma"));
	LoadValue1<Animation, const Armature*>(&Animation::armature).execute(loader, arguments);
	EXPECT_EQ(animation.armature, &collection.get<Armature>("rig.arma"));
}

TEST_F(NamedResourceTest, NoCollectionIsReportedBeforeTheName)
{
	// A loader built without a collection.
	Animation::Loader loader(animation);
	LoadValue1<Animation, const Armature*> action(&Animation::armature);
	try
	{
		// The argument is even an integer, but no_collection, naming Animation, is thrown before
		// the argument is looked at.
		action.execute(loader, statement("armature", {Value('i', 1LL)}));
		FAIL();
	}
	catch(const no_collection& error)
	{
		EXPECT_EQ(error.what(), Debug::demangle(typeid(Animation).name()));
	}
}

} // namespace
} // namespace Vyn::DataFile
