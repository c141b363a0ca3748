/*
 * Tests of Collection: storing items by name, typed get with extraction to base classes, choosing
 * an item type by suffix, creators tried before sources, sources searched in the order they were
 * added, fallback collections, status queries, collection files, raw opening, gathering names,
 * load_all and detection of recursive loads. The sources are BuiltinSource subclasses that either
 * count the calls the collection makes or throw from load. Resources registers texture, armature
 * and animation types with suffixes, keywords and extractors, plus a creator whose result is
 * switched by a flag. Each test works only through public calls and checks either results or
 * exception texts, the latter through error_text.
 */
#include "datafile/collection.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "core/type_mismatch.h"
#include "datafile/builtin_source.h"
#include "io/memory.h"
#include "stand_in_items.h"

namespace Vyn::DataFile {
namespace {

using namespace Testing;

// Built-in texts that count what the collection asks of them.
class CountingSource: public BuiltinSource
{
public:
	// Counts calls to load. Both counters are mutable because the overrides are const.
	mutable int loads = 0;
	mutable int loadable_queries = 0;

	bool is_loadable(const CollectionItemTypeBase& type, const std::string& name) const override
	{
		// Counts the query and then delegates, so lookups behave exactly as in BuiltinSource.
		++loadable_queries;
		return BuiltinSource::is_loadable(type, name);
	}

	void load(Collection& collection, const CollectionItemTypeBase& type, const std::string& name) const override
	{
		++loads;
		BuiltinSource::load(collection, type, name);
	}
};

// Holds no objects; every call to load throws, which lets a test see whether the collection stops
// searching at this source.
class ThrowingSource: public BuiltinSource
{
public:
	void load(Collection&, const CollectionItemTypeBase&, const std::string&) const override
	{
		throw std::runtime_error("broken source");
	}
};

// The registration order of the texture types of the resource collection.
class Resources: public Collection
{
public:
	// created counts every call to the creator, including calls that return null; create decides
	// whether the call makes an item.
	int created = 0;
	bool create = false;

	Resources()
	{
		// Each texture type adds an extractor for Texture so that get<Texture> can find it.
		// Texture2D has two suffixes and the only creator, and Texture2DArray can also be
		// extracted as a Texture3D.
		add_type<Texture2D>().add_extractor<Texture>().add_suffix(".tex2d").add_suffix(".png")
			.set_keyword("texture2d").set_creator(&Resources::create_texture2d);
		add_type<Texture3D>().add_extractor<Texture>().add_suffix(".tex3d").set_keyword("texture3d");
		add_type<Texture2DArray>().add_extractor<Texture>().add_extractor<Texture3D>().add_suffix(".tex2da")
			.set_keyword("texture2d_array");
		add_type<Armature>().add_suffix(".arma").set_keyword("armature");
		add_type<Animation>().add_suffix(".anim").set_keyword("animation");
	}

	// Returning null makes the collection go on to its sources. A non-null result becomes the
	// stored item and carries a source text that names the request.
	Texture2D* create_texture2d(const std::string& name)
	{
		++created;
		if(!create)
			return nullptr;
		auto* texture = new Texture2D;
		texture->source = "created "+name;
		return texture;
	}
};

// Runs action and returns what() of any E it throws, or "no error". Exceptions of any other type
// propagate and fail the test.
template<typename E>
std::string error_text(const std::function<void()>& action)
{
	try
	{
		action();
	}
	catch(const E& error)
	{
		return error.what();
	}
	return "no error";
}

TEST(CollectionTest, AddRejectsNullAndTakenNames)
{
	Collection collection;
	// A null item is rejected with an invalid_argument that names the call.
	EXPECT_EQ(error_text<std::invalid_argument>([&] { collection.add<Armature>("a", nullptr); }), "Collection::add(item)");

	// The collection keeps first, so the test never deletes it. second stays with its unique_ptr
	// because the rejected add is expected not to take it.
	auto* first = new Armature;
	collection.add("a", first);
	auto second = std::make_unique<Armature>();
	// The key_error text is the name in quotes, and the item added first stays stored under it.
	EXPECT_EQ(error_text<key_error>([&] { collection.add("a", second.get()); }), "\"a\"");
	EXPECT_EQ(&collection.get<Armature>("a"), first);
}

TEST(CollectionTest, GetWithoutTypeSeesOnlyStoredItems)
{
	Collection collection;
	CountingSource source;
	source.add_object("a.arma", "links 1;");
	collection.add_source(source);

	// No type is registered, so get can find only items that are already stored, and it never asks
	// the source to load.
	EXPECT_EQ(error_text<key_error>([&] { collection.get<Armature>("a.arma"); }), "\"a.arma\"");
	EXPECT_EQ(source.loads, 0);
}

TEST(CollectionTest, GetOfAnotherClassIsAMismatchUnlessExtracted)
{
	Resources resources;
	resources.add("arm", new Armature);
	auto* texture = new Texture2D;
	resources.add("sky", texture);

	// The mismatch text is built from the RefPtr types of the requested class and the stored
	// class.
	EXPECT_EQ(error_text<type_mismatch>([&] { resources.get<Animation>("arm"); }),
		type_mismatch(typeid(RefPtr<Animation>), typeid(RefPtr<Armature>)).what());
	// Resources gives Texture2D an extractor for Texture, so a base-class request returns the same
	// object, as does a const-qualified one.
	EXPECT_EQ(&resources.get<Texture>("sky"), texture);
	EXPECT_EQ(&resources.get<const Texture2D>("sky"), texture);
}

TEST(CollectionTest, BaseClassRequestsPickTheirTypeBySuffix)
{
	Resources resources;
	BuiltinSource source;
	source.add_object("wall.tex3d", "depth 4;");
	source.add_object("wall.tex2da", "layers 6;");
	source.add_object("wall", "layers 2;");
	source.add_object("sky.png", "source \"sky\";");
	resources.add_source(source);

	// The suffix .tex3d selects Texture3D.
	EXPECT_EQ(resources.get<Texture3D>("wall.tex3d").depth, 4u);
	// Three types extract Texture, but the .tex2da suffix picks Texture2DArray.
	EXPECT_EQ(dynamic_cast<Texture2DArray&>(resources.get<Texture>("wall.tex2da")).layers, 6u);
	// .png is the second suffix registered for Texture2D.
	EXPECT_EQ(dynamic_cast<Texture2D&>(resources.get<Texture>("sky.png")).source, "sky");
	// No suffix: the last type that extracts a texture serves it
	EXPECT_EQ(dynamic_cast<Texture2DArray&>(resources.get<Texture>("wall")).layers, 2u);
}

TEST(CollectionTest, CreatorComesBeforeSourcesAndNullMeansGoOn)
{
	Resources resources;
	CountingSource source;
	source.add_object("a.png", "source \"file\";");
	resources.add_source(source);

	// With create false, the creator is called once and returns null, so the source supplies
	// a.png.
	EXPECT_EQ(resources.get<Texture2D>("a.png").source, "file");
	EXPECT_EQ(resources.created, 1);
	EXPECT_EQ(source.loads, 1);

	resources.create = true;
	// With create true, the item from the creator is used and the source is not asked again: loads
	// stays at 1.
	EXPECT_EQ(resources.get<Texture2D>("b.png").source, "created b.png");
	EXPECT_EQ(source.loads, 1);
}

TEST(CollectionTest, SourcesInOrderAndAFailingSourceEndsTheSearch)
{
	Collection collection;
	collection.add_type<Armature>().set_keyword("armature");
	CountingSource first;
	ThrowingSource broken;
	CountingSource last;
	first.add_object("a.armature", "links 1;");
	last.add_object("a.armature", "links 2;");
	last.add_object("b.armature", "links 3;");
	collection.add_source(first);
	collection.add_source(broken);
	collection.add_source(last);

	// The first source holds a.armature, so the broken source is never reached. loadable_queries
	// stays 0, which shows that get calls load without asking is_loadable first.
	EXPECT_EQ(collection.get<Armature>("a.armature").links, 1u);
	EXPECT_EQ(first.loadable_queries, 0);
	// For b.armature the first source loads nothing, and the exception from the broken source
	// escapes, so last is never asked although it holds the name.
	EXPECT_EQ(error_text<std::runtime_error>([&] { collection.get<Armature>("b.armature"); }), "broken source");
	EXPECT_EQ(last.loads, 0);
}

TEST(CollectionTest, FallbackServesFromItsOwnMap)
{
	Collection shared;
	shared.add_type<Armature>().set_keyword("armature");
	BuiltinSource source;
	source.add_object("a.armature", "links 5;");
	shared.add_source(source);

	// local has its own Armature type but no sources, so it can find items only through shared.
	Collection local;
	auto& local_type = local.add_type<Armature>().set_keyword("armature");
	local.set_fallback(&shared);

	Armature& found = local.get<Armature>("a.armature");
	EXPECT_EQ(found.links, 5u);
	// Repeated gets return one object. The item stays in the map of shared, so local lists no
	// names, yet get_status still reports it as stored (1).
	EXPECT_EQ(&local.get<Armature>("a.armature"), &found);
	std::list<std::string> names;
	local.gather_items(nullptr, &names, local_type, false);
	EXPECT_TRUE(names.empty());
	EXPECT_EQ(local.get_status("a.armature", local_type), 1);

	// The name is missing from the source of shared as well, so the key_error reaches the caller.
	EXPECT_EQ(error_text<key_error>([&] { local.get<Armature>("b.armature"); }), "\"b.armature\"");
}

TEST(CollectionTest, FallbackCreatorAloneDoesNotCount)
{
	Resources shared;
	shared.create = true;
	Collection local;
	local.add_type<Texture2D>();
	local.set_fallback(&shared);

	// The creator of the fallback is never called (created stays 0), even with create set, so the
	// lookup fails.
	EXPECT_THROW(local.get<Texture2D>("a.png"), key_error);
	EXPECT_EQ(shared.created, 0);
}

TEST(CollectionTest, FallbackChainMustNotCloseOnItself)
{
	Collection a;
	Collection b;
	a.set_fallback(&b);
	// a already falls back to b, so b→a would close a loop; a→a is rejected too. Once a's fallback
	// is cleared, b→a is allowed.
	EXPECT_EQ(error_text<std::invalid_argument>([&] { b.set_fallback(&a); }), "Collection::set_fallback");
	EXPECT_THROW(a.set_fallback(&a), std::invalid_argument);
	a.set_fallback(nullptr);
	b.set_fallback(&a);
}

TEST(CollectionTest, GetStatus)
{
	Resources resources;
	CountingSource source;
	source.add_object("a.arma", "links 1;");
	source.add_object("stored.arma", "links 1;");
	resources.add_source(source);
	resources.add("stored.arma", new Animation);
	auto& armature = resources.registered_type<Armature>();
	auto& animation = resources.registered_type<Animation>();

	// 2 means a source can load the name although nothing is stored under it yet.
	EXPECT_EQ(resources.get_status("a.arma", armature), 2);
	// stored.arma holds an Animation, so asking as Armature gives 0 even though the source has an
	// armature text under that name.
	EXPECT_EQ(resources.get_status("stored.arma", armature), 0);
	EXPECT_EQ(resources.get_status("stored.arma", animation), 1);
	EXPECT_EQ(resources.get_status("none", armature), 0);
	// get_status only looks things up; it never triggers a load.
	EXPECT_EQ(source.loads, 0);
}

TEST(CollectionTest, CollectionFileDefinesItems)
{
	Resources resources;
	// Defines a bare armature with no block, then "a", then "walk", which refers to "a", and then
	// a second "a".
	const char text[] =
		"armature \"bare\";\n"
		"armature \"a\" { links 2; };\n"
		"animation \"walk\" { armature \"a\"; looping true; };\n"
		"armature \"a\" { links 3; };\n";
	IO::Memory stream(text, sizeof(text)-1);
	Parser parser(stream, "defs");
	Collection::Loader loader(resources);

	const int live = Counted::live;
	EXPECT_EQ(error_text<data_error>([&] { loader.load(parser); }), "defs:4: Vyn::key_error (\"a\")");
	// The three earlier definitions stay alive and stored, and the rejected duplicate adds nothing
	// to Counted::live.
	EXPECT_EQ(Counted::live, live+3);

	EXPECT_EQ(resources.get<Armature>("bare").links, 0u);
	EXPECT_EQ(resources.get<Armature>("a").links, 2u);
	// The reference in "walk" resolves to the armature defined earlier in the same text.
	EXPECT_EQ(resources.get<Animation>("walk").armature, &resources.get<Armature>("a"));
}

TEST(CollectionTest, LaterTypeTakesASharedKeyword)
{
	Collection collection;
	collection.add_type<Armature>().set_keyword("thing");
	// Both types use the keyword "thing"; the loader uses Animation, the later registration, so
	// "looping" is accepted.
	collection.add_type<Animation>().set_keyword("thing");
	const char text[] = "thing \"x\" { looping true; };";
	IO::Memory stream(text, sizeof(text)-1);
	Parser parser(stream, "defs");
	Collection::Loader loader(collection);
	loader.load(parser);
	EXPECT_TRUE(collection.get<Animation>("x").looping);
}

TEST(CollectionTest, OpenRawAndLoadThroughTheCollection)
{
	Collection collection;
	// With no sources, open_raw returns null.
	EXPECT_EQ(collection.open_raw("a"), nullptr);

	BuiltinSource source;
	source.add_object("walk", "looping true;");
	collection.add_source(source);
	std::unique_ptr<IO::Seekable> stream(collection.open_raw("walk"));
	ASSERT_NE(stream, nullptr);
	// The raw stream gives the stored text byte for byte; its first byte is 'l' of "looping".
	EXPECT_EQ(stream->get(), 'l');

	Animation animation;
	load(animation, collection, "walk", collection);
	EXPECT_TRUE(animation.looping);
	// A name that no source holds throws file_not_found with the name as its text.
	EXPECT_EQ(error_text<IO::file_not_found>([&] { load(animation, collection, "run", collection); }), "run");
}

TEST(CollectionTest, GatherItemsAndNamesFromSources)
{
	Resources resources;
	BuiltinSource first;
	BuiltinSource second;
	first.add_object("z.arma", "");
	first.add_object("b.arma", "");
	first.add_object("other.anim", "");
	second.add_object("b.arma", "");
	second.add_object("a.arma", "");
	second.add_object("m.arma", "");
	resources.add_source(first);
	resources.add_source(second);
	resources.add("m.arma", new Armature);
	resources.add("c.arma", new Armature);
	resources.add("d.anim", new Animation);
	auto& armature = resources.registered_type<Armature>();

	// Both output lists may be null.
	resources.gather_items(nullptr, nullptr, armature, true);

	std::list<const Variant*> entries;
	std::list<std::string> names;
	resources.gather_items(&entries, &names, armature, true);
	// Stored names come first (c, m), then names from the sources that are not stored, in name
	// order (a, b, z). b.arma from two sources and m.arma, which is both stored and in a source,
	// appear once each, and the .anim names are left out by type.
	EXPECT_EQ(names, (std::list<std::string>{"c.arma", "m.arma", "a.arma", "b.arma", "z.arma"}));
	// Entries cover stored items only, here c.arma and m.arma.
	ASSERT_EQ(entries.size(), 2u);
	EXPECT_EQ(entries.front(), &resources.get_var("c.arma", nullptr));

	names.clear();
	resources.gather_items(nullptr, &names, armature, false);
	// With false, names from the sources are left out.
	EXPECT_EQ(names, (std::list<std::string>{"c.arma", "m.arma"}));
}

TEST(CollectionTest, LoadAllStoresEveryListedItem)
{
	Resources resources;
	resources.create = true;
	BuiltinSource source;
	source.add_object("a.arma", "links 1;");
	source.add_object("b.arma", "links 2;");
	source.add_object("c.png", "source \"file\";");
	resources.add_source(source);
	resources.add("b.arma", new Armature);

	// a.arma is loaded from the source and stored (status 1). b.arma was already stored, so it is
	// not replaced, and its links stay 0 instead of 2.
	resources.load_all(resources.registered_type<Armature>());
	EXPECT_EQ(resources.get_status("a.arma", resources.registered_type<Armature>()), 1);
	EXPECT_EQ(resources.get<Armature>("b.arma").links, 0u);

	// For Texture2D the creator runs before the source, so c.png gets the created text.
	resources.load_all(resources.registered_type<Texture2D>());
	EXPECT_EQ(resources.get<Texture2D>("c.png").source, "created c.png");
}

TEST(CollectionTest, SelfReferenceFailsNamingTheItem)
{
	Collection collection;
	collection.add_type<Technique>().add_suffix(".tech").set_keyword("technique");
	BuiltinSource source;
	source.add_object("a.tech", "inherit \"b.tech\";");
	source.add_object("b.tech", "inherit \"a.tech\";");
	source.add_object("self.tech", "inherit \"self.tech\";");
	collection.add_source(source);

	const int live = Counted::live;
	EXPECT_EQ(error_text<data_error>([&] { collection.get<Technique>("a.tech"); }),
		"b.tech:1: std::runtime_error (recursive load of a.tech)");
	EXPECT_EQ(error_text<data_error>([&] { collection.get<Technique>("self.tech"); }),
		"self.tech:1: std::runtime_error (recursive load of self.tech)");
	// The failed loads leave no Counted objects alive.
	EXPECT_EQ(Counted::live, live);

	// Nothing is left marked: a fixed text loads
	source.add_object("b.tech", "");
	// With b.tech now empty, a.tech loads and its base is the stored b.tech.
	EXPECT_EQ(collection.get<Technique>("a.tech").base, &collection.get<Technique>("b.tech"));
}

} // namespace
} // namespace Vyn::DataFile
