/*
 * Tests object loaders that write statements into the object they were constructed with.
 * Shape::Loader builds on CollectionObjectLoader, with or without a Collection. Box::Loader builds
 * on DerivedObjectLoader over Shape::Loader: it inherits "name", "size" and "uses_collection",
 * adds "depth" and a second "size" signature, and get_object returns the Box. load_text here names
 * its source "shape", which shows up in error messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/demangle.h"
#include "datafile/collection.h"
#include "datafile/object_loader.h"
#include "datafile/parser.h"
#include "io/memory.h"

using namespace Vyn::DataFile;

namespace {

struct Shape
{
	std::string name;
	float size = 0;

	class Loader: public CollectionObjectLoader<Shape>
	{
	public:
		explicit Loader(Shape& s): CollectionObjectLoader<Shape>(s) { init(); }
		Loader(Shape& s, Collection& c): CollectionObjectLoader<Shape>(s, c) { init(); }

	private:
		void init()
		{
			add("name", &Loader::name);
			add("size", &Loader::size);
			add("uses_collection", &Loader::uses_collection);
		}
		void name(const std::string& n) { obj.name = n; }
		void size(float s) { obj.size = s; }
		// Exists only to call get_collection, which fails with no_collection when the loader was
		// built without a collection.
		void uses_collection() { get_collection(); }
	};
};

struct Box: Shape
{
	int depth = 0;

	class Loader: public DerivedObjectLoader<Box, Shape::Loader>
	{
	public:
		explicit Loader(Box& b): DerivedObjectLoader<Box, Shape::Loader>(b) { init(); }
		Loader(Box& b, Collection& c): DerivedObjectLoader<Box, Shape::Loader>(b, c) { init(); }

	private:
		void init()
		{
			add("depth", &Loader::depth);
			add("size", &Loader::size_and_depth);
		}
		// depth is a Box field, so it is reached through get_object.
		void depth(int d) { get_object().depth = d; }
		void size_and_depth(float s, int d) { get_object().size = s; get_object().depth = d; }
	};
};

std::string load_text(Loader& loader, const std::string& text)
{
	Vyn::IO::Memory stream(text.data(), text.size());
	Parser parser(stream, "shape");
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

} // namespace

TEST(ObjectLoaderTest, LoadsIntoItsObject)
{
	Shape shape;
	Shape::Loader loader(shape);
	EXPECT_EQ(&loader.get_object(), &shape);
	EXPECT_EQ(load_text(loader, "name \"disc\"; size 2;"), "");
	EXPECT_EQ(shape.name, "disc");
	EXPECT_EQ(shape.size, 2.0f);
}

TEST(ObjectLoaderTest, CollectionIsNeededOnlyWhenUsed)
{
	Shape shape;
	Shape::Loader without(shape);
	// The no_collection message carries the demangled type name of the object being loaded.
	std::string expected = "shape:1: Vyn::DataFile::no_collection ("+Vyn::Debug::demangle(typeid(Shape).name())+")";
	EXPECT_EQ(load_text(without, "uses_collection;"), expected);

	Collection collection;
	Shape::Loader with(shape, collection);
	EXPECT_EQ(&with.get_collection(), &collection);
	EXPECT_EQ(load_text(with, "uses_collection;"), "");
}

TEST(ObjectLoaderTest, DerivedLoadersShareTheActionMap)
{
	Box box;
	Collection collection;
	Box::Loader loader(box, collection);
	EXPECT_EQ(&loader.get_object(), &box);
	// "size 1.5" fits only the inherited single-float action.
	EXPECT_EQ(load_text(loader, "name \"crate\"; depth 3; size 1.5; uses_collection;"), "");
	EXPECT_EQ(box.name, "crate");
	EXPECT_EQ(box.depth, 3);
	EXPECT_EQ(box.size, 1.5f);

	// Both signatures of "size" are candidates for one statement.
	EXPECT_EQ(load_text(loader, "size 4 5;"), "");
	// The integer 4 is promoted to the float parameter of size_and_depth.
	EXPECT_EQ(box.size, 4.0f);
	EXPECT_EQ(box.depth, 5);
}
