#include "datafile/collection_item_type.h"

#include <gtest/gtest.h>

#include "core/demangle.h"
#include "core/type_mismatch.h"
#include "datafile/builtin_source.h"
#include "stand_in_items.h"

namespace Vyn::DataFile {
namespace {

using namespace Testing;

// A collection with a creator, as rendering's resource collection has.
class Resources: public Collection
{
public:
	std::string last_request;
	bool create = true;

	Texture2D* create_texture(const std::string& name)
	{
		last_request = name;
		return create ? new Texture2D : nullptr;
	}
};

std::string mismatch_text(const std::type_info& expected, const std::type_info& actual)
{
	return type_mismatch(expected, actual).what();
}

TEST(CollectionItemTypeTest, KeywordAddsItsSuffixOnlyToAnEmptyList)
{
	Collection collection;
	// With an empty suffix list, set_keyword adds "." plus the keyword as a suffix, so "camera"
	// matches a.camera.
	auto& camera = collection.add_type<Armature>().set_keyword("camera");
	EXPECT_TRUE(camera.match_name("a.camera"));

	// The list already holds ".y", so the keyword x adds no suffix.
	auto& suffixed = collection.add_type<Armature>().add_suffix(".y").set_keyword("x");
	EXPECT_EQ(suffixed.get_keyword(), "x");
	EXPECT_TRUE(suffixed.match_name("a.y"));
	EXPECT_FALSE(suffixed.match_name("a.x"));

	// The first keyword adds ".first" to the empty list; the second finds the list filled and only
	// replaces the keyword.
	auto& twice = collection.add_type<Armature>().set_keyword("first").set_keyword("second");
	EXPECT_EQ(twice.get_keyword(), "second");
	EXPECT_TRUE(twice.match_name("a.first"));
	EXPECT_FALSE(twice.match_name("a.second"));
}

TEST(CollectionItemTypeTest, MatchName)
{
	Collection collection;
	auto& material = collection.add_type<Armature>().add_suffix(".mat");
	auto& texture = collection.add_type<Texture2D>().add_suffix(".tex2d").add_suffix(".png").add_suffix(".jpg");
	auto& bare = collection.add_type<Animation>();

	// Matching is case-sensitive and needs the suffix at the very end. A name that is only the
	// suffix does not match, and a type with no suffixes matches nothing.
	const struct { const CollectionItemTypeBase& type; const char* name; bool match; } cases[] = {
		{material, "wood.mat", true},
		{material, ".mat", false},
		{material, "wood.MAT", false},
		{material, "wood.mat.bak", false},
		{material, "", false},
		{texture, "sky.png", true},
		{texture, "sky.jpg", true},
		{bare, "a.anim", false},
	};
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(c.type.match_name(c.name), c.match);
	}
}

TEST(CollectionItemTypeTest, CreatorStoresWhatItMakes)
{
	Resources resources;
	auto& type = resources.add_type<Texture2D>().set_creator(&Resources::create_texture);
	ASSERT_TRUE(type.can_create());

	// The creator receives the name, and the item it returns is stored with status 1; a null
	// result stores nothing.
	type.create_item(resources, "made.png");
	EXPECT_EQ(resources.last_request, "made.png");
	EXPECT_EQ(resources.get_status("made.png", type), 1);

	resources.create = false;
	type.create_item(resources, "none.png");
	EXPECT_EQ(resources.get_status("none.png", type), 0);
}

TEST(CollectionItemTypeTest, CreatorFailures)
{
	Collection plain;
	auto& without = plain.add_type<Armature>().set_keyword("camera");
	EXPECT_FALSE(without.can_create());
	try
	{
		without.create_item(plain, "a.camera");
		FAIL();
	}
	catch(const std::runtime_error& error)
	{
		EXPECT_STREQ(error.what(), "no creator");
	}

	// A creator of another collection class
	auto& texture = plain.add_type<Texture2D>().set_creator(&Resources::create_texture);
	// The creator belongs to Resources, so calling it on a plain Collection fails with
	// std::bad_cast and stores nothing.
	EXPECT_THROW(texture.create_item(plain, "a.png"), std::bad_cast);
	EXPECT_EQ(plain.get_status("a.png", texture), 0);
}

TEST(CollectionItemTypeTest, CreatorReplacedBySecondSet)
{
	Resources resources;
	auto& type = resources.add_type<Texture2D>().set_creator(&Resources::create_texture);
	// Setting the creator a second time replaces it without error.
	type.set_creator(&Resources::create_texture);
	type.create_item(resources, "a.png");
	EXPECT_EQ(resources.last_request, "a.png");
}

TEST(CollectionItemTypeTest, CheckItemTypeIsExact)
{
	Collection collection;
	auto& texture3d = collection.add_type<Texture3D>();
	// Only a RefPtr of exactly Texture3D passes, even a null one; an empty Variant and a RefPtr of
	// another class fail.
	EXPECT_FALSE(texture3d.check_item_type(Variant()));
	EXPECT_TRUE(texture3d.check_item_type(Variant(RefPtr<Texture3D>())));
	EXPECT_FALSE(texture3d.check_item_type(Variant(RefPtr<Texture2DArray>())));
}

TEST(CollectionItemTypeTest, SameKindAcrossCollections)
{
	Collection first;
	Collection second;
	auto& mesh1 = first.add_type<Armature>().set_keyword("mesh");
	auto& mesh2 = second.add_type<Armature>();
	auto& object = second.add_type<Animation>().set_keyword("mesh");
	// The kind follows the item class, not the keyword: mesh1 and mesh2 are both Armature, while
	// object shares the keyword but is an Animation.
	EXPECT_TRUE(mesh1.is_same_kind(mesh2));
	EXPECT_FALSE(mesh1.is_same_kind(object));
}

TEST(CollectionItemTypeTest, ExtractorHandsOutItsClassOnly)
{
	Collection collection;
	auto& cube = collection.add_type<Texture3D>().add_extractor<Texture>();
	const auto* extractor = cube.find_extractor<Texture>();
	ASSERT_NE(extractor, nullptr);

	Texture3D* texture = new Texture3D;
	const Variant stored{RefPtr<Texture3D>(texture)};
	// The extractor returns the pointer held in the stored RefPtr.
	EXPECT_EQ(extractor->extract(stored), texture);

	using Texture3DRef = RefPtr<Texture3D>;
	try
	{
		extractor->extract(Variant(RefPtr<Texture2D>()));
		FAIL();
	}
	catch(const type_mismatch& error)
	{
		// A Variant of another class throws type_mismatch naming RefPtr<Texture3D> as expected.
		EXPECT_EQ(error.what(), mismatch_text(typeid(Texture3DRef), typeid(RefPtr<Texture2D>)));
	}
	// Only the Texture extractor was added, so none is found for Texture3D.
	EXPECT_EQ(cube.find_extractor<Texture3D>(), nullptr);
}

TEST(CollectionItemTypeTest, RegisteredTypeFindsTheFirst)
{
	Collection collection;
	auto& first = collection.add_type<Armature>();
	collection.add_type<Armature>();
	// Of two Armature types, registered_type returns the first; a class never added throws
	// logic_error.
	EXPECT_EQ(&collection.registered_type<Armature>(), &first);
	try
	{
		collection.registered_type<Animation>();
		FAIL();
	}
	catch(const std::logic_error& error)
	{
		EXPECT_STREQ(error.what(), "type not found in collection");
	}
}

TEST(CollectionItemTypeTest, LoadItemStoresOrDeletes)
{
	Collection collection;
	auto& type = collection.add_type<Armature>().set_keyword("armature");
	BuiltinSource source;
	source.add_object("good.armature", "links 3;");
	source.add_object("bad.armature", "links 1;\nlinks 2;\nbones 4;");
	collection.add_source(source);

	EXPECT_EQ(collection.get<Armature>("good.armature").links, 3u);

	const int live = Counted::live;
	try
	{
		collection.get<Armature>("bad.armature");
		FAIL();
	}
	catch(const data_error& error)
	{
		EXPECT_STREQ(error.what(), "bad.armature:3: Vyn::DataFile::unknown_keyword (bones)");
	}
	// An unchanged live count shows that the partly loaded item was deleted. Status 2 then records
	// the failed load.
	EXPECT_EQ(Counted::live, live);
	EXPECT_EQ(collection.get_status("bad.armature", type), 2);

	// Loaded again under a name that is taken
	Armature& kept = collection.get<Armature>("good.armature");
	try
	{
		// Loading again under a name already stored throws key_error with the quoted name. The new
		// item is deleted and the stored one stays at the same address.
		source.load(collection, type, "good.armature");
		FAIL();
	}
	catch(const key_error& error)
	{
		EXPECT_STREQ(error.what(), "\"good.armature\"");
	}
	EXPECT_EQ(Counted::live, live);
	EXPECT_EQ(&collection.get<Armature>("good.armature"), &kept);
}

} // namespace
} // namespace Vyn::DataFile
