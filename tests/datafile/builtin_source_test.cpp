/*
 * Tests BuiltinSource, which serves named texts held in memory to a Collection. The fixture
 * registers an Armature type with the suffix ".arma". The cases check a fresh source, that
 * get_names filters by the type's suffixes while is_loadable accepts any added name, and that a
 * later add_object replaces the text. They also check that an explicit size keeps zero bytes, and
 * that load parses into the collection and reports errors under the object's name.
 */
#include "datafile/builtin_source.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "datafile/collection.h"
#include "io/seekable.h"
#include "stand_in_items.h"

namespace Vyn::DataFile {
namespace {

using namespace Testing;

std::string read_all(IO::Seekable* raw)
{
	// read_all takes ownership of the stream returned by open and reads until get returns a
	// negative value.
	std::unique_ptr<IO::Seekable> stream(raw);
	std::string text;
	for(int c; (c = stream->get())>=0; )
		text += static_cast<char>(c);
	return text;
}

class BuiltinSourceTest: public testing::Test
{
protected:
	Collection collection;
	CollectionItemType<Armature>& armature = collection.add_type<Armature>().add_suffix(".arma");
	BuiltinSource source;
};

TEST_F(BuiltinSourceTest, FreshSourceHoldsNothing)
{
	EXPECT_TRUE(source.get_names(armature).empty());
	EXPECT_FALSE(source.is_loadable(armature, "a.arma"));
	EXPECT_EQ(source.open("a.arma"), nullptr);
	// Loading an absent name throws nothing and stores nothing, leaving status 0.
	source.load(collection, armature, "a.arma");
	EXPECT_EQ(collection.get_status("a.arma", armature), 0);
}

TEST_F(BuiltinSourceTest, NamesByTypeButLoadableForAny)
{
	source.add_object("b.arma", "");
	source.add_object("a.arma", "");
	source.add_object("shader.glsl", "");
	// The names come back as a then b, though b was added first, and the .glsl name is left out.
	EXPECT_EQ(source.get_names(armature), (std::list<std::string>{"a.arma", "b.arma"}));
	EXPECT_TRUE(source.is_loadable(armature, "shader.glsl"));
}

TEST_F(BuiltinSourceTest, LaterTextWinsAndSizesCount)
{
	static const char with_nul[] = "ab\0cd";
	source.add_object("x", "first");
	source.add_object("x", "second");
	// Without a size the text stops at the first zero byte, giving "ab"; with size 5 all five
	// bytes are kept.
	source.add_object("cut", with_nul);
	source.add_object("whole", with_nul, 5);
	EXPECT_EQ(read_all(source.open("x")), "second");
	EXPECT_EQ(read_all(source.open("cut")), "ab");
	EXPECT_EQ(read_all(source.open("whole")), std::string(with_nul, 5));
}

TEST_F(BuiltinSourceTest, LoadsUnderItsNameAndReportsItAsSource)
{
	source.add_object("rig.arma", "links 2;");
	source.add_object("bad.arma", "\nlinks \"x\";");
	source.load(collection, armature, "rig.arma");
	EXPECT_EQ(collection.get<Armature>("rig.arma").links, 2u);
	try
	{
		source.load(collection, armature, "bad.arma");
		FAIL();
	}
	catch(const data_error& error)
	{
		EXPECT_STREQ(error.what(), "bad.arma:2: Vyn::DataFile::invalid_signature (links s)");
	}
}

} // namespace
} // namespace Vyn::DataFile
