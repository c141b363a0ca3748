/*
 * Checks that a Tag's id is zero for every form of empty name, is a fixed hash of the name
 * whatever string type carries it, and orders tags by id.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gl/tag.h"

using Vyn::GL::Tag;

TEST(Tag, TheEmptyNameIsZero)
{
	EXPECT_EQ(Tag().id, 0u);
	EXPECT_EQ(Tag("").id, 0u);
	// A null character pointer counts as the empty name.
	EXPECT_EQ(Tag(static_cast<const char*>(nullptr)).id, 0u);
	EXPECT_EQ(Tag(std::string()).id, 0u);
}

TEST(Tag, IsTheFnv1aHashOfTheName)
{
	EXPECT_EQ(Tag("a").id, 0xE40C292Cu);
	EXPECT_EQ(Tag("foobar").id, 0xBF9CF968u);
	EXPECT_EQ(Tag(std::string("foobar")), Tag("foobar"));
	// The hash is case-sensitive.
	EXPECT_NE(Tag("shadow"), Tag("Shadow"));
}

TEST(Tag, OrdersByItsId)
{
	const std::set<Tag> tags = { Tag("a"), Tag("foobar"), Tag() };
	const Tag* previous = nullptr;
	for(const Tag& tag: tags)
	{
		if(previous)
		{
			EXPECT_LT(previous->id, tag.id);
		}
		previous = &tag;
	}
	// The empty tag, with id 0, sorts first.
	EXPECT_EQ(tags.begin()->id, 0u);
}
