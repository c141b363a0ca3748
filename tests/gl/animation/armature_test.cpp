/*
 * Checks how an Armature numbers, names and parents its links, both when loaded from text and when
 * built with add_link. loaded() parses text into a fresh armature and returns it by value; the
 * tests then compare parent pointers against links of the returned object. Links hang only from
 * earlier links, and each takes its position as its index unless given one in the range 0 to
 * 65535.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/key_error.h"
#include "gl/animation/armature.h"
#include "load_text.h"

namespace {

using testing::HasSubstr;
using Vyn::GL::Armature;
using Vyn::GL::Testing::load_error;
using Vyn::GL::Testing::load_text;

Armature loaded(const std::string& text)
{
	Armature armature;
	Armature::Loader loader(armature);
	load_text(loader, text);
	return armature;
}

} // namespace

TEST(Armature, LinksAreNumberedInOrderAndHangFromEarlierLinks)
{
	// root is found by name and the others by number; without an index statement, a link's index
	// is its position.
	const Armature armature = loaded("link \"root\" { }; link \"arm\" { parent \"root\"; base 0 1 0; }; link \"hand\" { parent \"arm\"; };");
	const Armature::Link& root = armature.get_link("root");
	const Armature::Link& arm = armature.get_link(1);
	const Armature::Link& hand = armature.get_link(2);

	EXPECT_EQ(root.get_index(), 0u);
	EXPECT_EQ(arm.get_name(), "arm");
	EXPECT_EQ(hand.get_name(), "hand");
	EXPECT_EQ(root.get_parent(), nullptr);
	EXPECT_EQ(arm.get_parent(), &root);
	EXPECT_EQ(hand.get_parent(), &arm);
	EXPECT_EQ(arm.get_base()[1], 1.0f);
	// With no index given, the largest index is that of the last of the three links, 2.
	EXPECT_EQ(armature.get_max_link_index(), 2u);
}

TEST(Armature, AnIndexOfItsOwnSetsTheLargestIndex)
{
	const Armature armature = loaded("link \"a\" { index 7; }; link \"b\" { };");
	EXPECT_EQ(armature.get_max_link_index(), 7u);
	// a claims index 7, but b still gets its position, 1. An empty armature reports 0.
	EXPECT_EQ(armature.get_link(1).get_name(), "b");
	EXPECT_EQ(Armature().get_max_link_index(), 0u);
	EXPECT_EQ(loaded("link \"a\" { index 65535; };").get_max_link_index(), 65535u);

	// 65536, -1 and 2^32 fall outside 0 to 65535. Each is refused with a link-index error, and
	// link a is not kept.
	for(const char* text: { "link \"a\" { index 65536; };", "link \"a\" { index -1; };", "link \"a\" { index 4294967296; };" })
	{
		Armature armature;
		Armature::Loader loader(armature);
		EXPECT_THAT(load_error(loader, text), HasSubstr("link index")) << text;
		EXPECT_THROW(armature.get_link("a"), Vyn::key_error);
	}
}

TEST(Armature, LookupsReturnTheFirstMatch)
{
	// Both links are named twin and both have index 0, so each lookup returns the earlier one,
	// whose base x is 1.
	const Armature armature = loaded("link \"twin\" { base 1 0 0; }; link \"twin\" { base 2 0 0; index 0; };");
	EXPECT_EQ(armature.get_link("twin").get_base()[0], 1.0f);
	EXPECT_EQ(armature.get_link(0).get_base()[0], 1.0f);
	EXPECT_THROW(armature.get_link("none"), Vyn::key_error);
	EXPECT_THROW(armature.get_link(5), Vyn::key_error);
}

TEST(Armature, AParentMustComeEarlierInTheFile)
{
	Armature armature;
	Armature::Loader loader(armature);
	const std::string error = load_error(loader, "link \"arm\" { parent \"root\"; };\nlink \"root\" { };");
	EXPECT_THAT(error, HasSubstr("test:1:"));
	EXPECT_THAT(error, HasSubstr("key_error"));
	EXPECT_THAT(error, HasSubstr("\"root\""));

	Armature self;
	Armature::Loader self_loader(self);
	EXPECT_THAT(load_error(self_loader, "link \"arm\" { parent \"arm\"; };"), HasSubstr("key_error"));
}

TEST(Armature, ParentsStayPutAsLinksAreAdded)
{
	Armature armature;
	Armature::Link& root = armature.add_link();
	Armature::Link& child = armature.add_link();
	child.set_parent(&root);
	// 1000 more links must not move the earlier ones, or child's parent pointer would no longer
	// match link 0. The 1002 links give a largest index of 1001, and unnamed links have empty
	// names.
	for(unsigned i=0; i<1000; ++i)
		armature.add_link();
	EXPECT_EQ(armature.get_link(1).get_parent(), &armature.get_link(0));
	EXPECT_EQ(armature.get_max_link_index(), 1001u);
	EXPECT_EQ(armature.get_link(1001).get_name(), "");
}
