/*
 * Checks Batch without a GL context. The tests cover how the index type widens from unsigned byte
 * to short to int as larger indices arrive, and when set_data_type may narrow it. They also cover
 * how list batches concatenate, how primitive type names convert from text and how the loader
 * appends indices.
 */
#include "gl/batch.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gl/invalid_operation.h"
#include "strings/lexical_error.h"
#include "tests/gl/animation/load_text.h"
#include "tests/gl/batch_indices.h"
#include "tests/gl/expect_error.h"

namespace {

namespace GL = Vyn::GL;
using Vyn::Test::expect_error;
using Vyn::Test::indices_of;

TEST(BatchTest, IndicesWidenAsLargerOnesArrive)
{
	GL::Batch batch(GL::TRIANGLES);
	batch.append(10).append(3).append(254);
	EXPECT_EQ(batch.get_index_type(), GL::UNSIGNED_BYTE);
	EXPECT_EQ(batch.get_data_size(), 3u);
	EXPECT_EQ(batch.get_min_index(), 3u);
	EXPECT_EQ(batch.get_max_index(), 254u);

	// 255 fits in a byte but is the byte restart value seen in the GL tests, so it moves the batch
	// to unsigned short. Below, 65535 does the same for unsigned int.
	batch.append(255);
	EXPECT_EQ(batch.get_index_type(), GL::UNSIGNED_SHORT);
	EXPECT_EQ(batch.get_index_size(), 2u);
	EXPECT_EQ(indices_of(batch), (std::vector<unsigned>{ 10, 3, 254, 255 }));

	batch.append(std::vector<unsigned>{ 65534, 65535 });
	EXPECT_EQ(batch.get_index_type(), GL::UNSIGNED_INT);
	// Six indices of four bytes each give 24.
	EXPECT_EQ(batch.get_data_size(), 24u);
	EXPECT_EQ(indices_of(batch), (std::vector<unsigned>{ 10, 3, 254, 255, 65534, 65535 }));
	EXPECT_EQ(batch.get_min_index(), 3u);
	EXPECT_EQ(batch.get_max_index(), 65535u);
	EXPECT_TRUE(batch.is_dirty());
}

TEST(BatchTest, SetDataType)
{
	GL::Batch batch(GL::LINES);
	batch.append(std::vector<unsigned>{ 7, 300, 2 });
	// 300 does not fit in a byte, so narrowing is refused, and FLOAT is not an index type at all.
	// Neither failure changes the type or the values.
	expect_error<GL::invalid_operation>([&batch]{ batch.set_data_type(GL::UNSIGNED_BYTE); }, "Batch::set_data_type");
	expect_error<std::invalid_argument>([&batch]{ batch.set_data_type(GL::FLOAT); }, "Batch::set_data_type");
	EXPECT_EQ(batch.get_index_type(), GL::UNSIGNED_SHORT);
	EXPECT_EQ(indices_of(batch), (std::vector<unsigned>{ 7, 300, 2 }));

	batch.set_data_type(GL::UNSIGNED_INT);
	EXPECT_EQ(indices_of(batch), (std::vector<unsigned>{ 7, 300, 2 }));
	batch.set_data_type(GL::UNSIGNED_SHORT);
	// Narrowing back is allowed once every index fits: three indices of two bytes each give 6.
	EXPECT_EQ(batch.get_data_size(), 6u);
	EXPECT_EQ(indices_of(batch), (std::vector<unsigned>{ 7, 300, 2 }));

	GL::Batch small(GL::LINES);
	small.append(std::vector<unsigned>{ 0, 254 });
	small.set_data_type(GL::UNSIGNED_INT);
	small.set_data_type(GL::UNSIGNED_BYTE);
	EXPECT_EQ(indices_of(small), (std::vector<unsigned>{ 0, 254 }));
	// Both indices fit in a byte after the round trip through int, so the data takes two bytes.
	EXPECT_EQ(small.get_data_size(), 2u);
}

TEST(BatchTest, ListTypesJoinByConcatenation)
{
	GL::Batch batch(GL::TRIANGLES);
	batch.append(std::vector<unsigned>{ 0, 1, 2 });
	GL::Batch wide(GL::TRIANGLES);
	wide.append(std::vector<unsigned>{ 2, 1, 1000 });
	// Joining a short batch widens the byte batch to short, and triangle lists get no separator.
	batch.append(wide);
	EXPECT_EQ(indices_of(batch), (std::vector<unsigned>{ 0, 1, 2, 2, 1, 1000 }));
	EXPECT_EQ(batch.get_index_type(), GL::UNSIGNED_SHORT);
	EXPECT_FALSE(batch.has_restart());
	EXPECT_TRUE(batch.can_append(GL::TRIANGLES));
	EXPECT_FALSE(batch.can_append(GL::POINTS));

	// Joined into an empty batch, or joining an empty one, nothing is added between.
	GL::Batch empty(GL::TRIANGLES);
	empty.append(wide);
	EXPECT_EQ(indices_of(empty), indices_of(wide));
	GL::Batch clean(GL::TRIANGLES);
	// Appending an empty batch and an empty list adds nothing and leaves the batch not dirty.
	clean.append(GL::Batch(GL::TRIANGLES)).append(std::vector<unsigned>());
	EXPECT_FALSE(clean.is_dirty());
	EXPECT_EQ(clean.size(), 0u);

	// Primitive types must match.
	expect_error<std::invalid_argument>([&batch]{ batch.append(GL::Batch(GL::LINES)); }, "Batch::append");
}

TEST(BatchTest, PrimitiveTypeText)
{
	const char* names[] = {
		"POINTS", "LINES", "LINE_LOOP", "LINE_STRIP", "TRIANGLES", "TRIANGLE_STRIP", "TRIANGLE_FAN", "QUADS", "QUAD_STRIP" };
	// Each name must convert to its position in this list, so the list follows the enum's values.
	for(unsigned value = 0; value < std::size(names); ++value)
	{
		GL::PrimitiveType type = GL::POINTS;
		Vyn::TextConverter(names[value]) >> type;
		EXPECT_EQ(type, value) << names[value];
	}
	// Matching is exact: lower case, a trailing space, an unknown name and empty text all fail.
	// The target keeps its earlier value.
	for(const char* text: { "quads", "QUADS ", "POLYGON", "" })
	{
		GL::PrimitiveType type = GL::LINES;
		expect_error<Vyn::lexical_error>([text, &type]{ Vyn::TextConverter(text) >> type; },
			std::string("conversion of '") + text + "' to PrimitiveType");
		EXPECT_EQ(type, GL::LINES);
	}
}

TEST(BatchTest, Loader)
{
	GL::Batch batch(GL::POINTS);
	GL::Batch::Loader loader(batch);
	// Each indices statement appends, so the two statements give three indices in order.
	Vyn::GL::Testing::load_text(loader, "indices 4 5;\nindices 300;");
	EXPECT_EQ(indices_of(batch), (std::vector<unsigned>{ 4, 5, 300 }));

	GL::Batch::Loader again(batch);
	// A quoted string is not an index and makes the load fail.
	EXPECT_NE(Vyn::GL::Testing::load_error(again, "indices \"x\";"), "");
}

} // namespace
