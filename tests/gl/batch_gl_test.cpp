/*
 * Runs Batch against a live GL context. The tests cover how strips join with primitive restart
 * values, or with repeated indices when restart is absent. They also cover how draw sets the
 * restart state its indices need, and how draw uploads to and restores element array buffer
 * bindings. Restart tests skip when neither restart extension is present, and the no-restart test
 * skips when one is. The buffer and mesh tests unbind at their end.
 */
#include "gl/batch.h"

#include <vector>

#include "gl/buffer.h"
#include "gl/extensions.h"
#include "gl/invalid_operation.h"
#include "gl/mesh.h"
#include "gl/state.h"
#include "gl/unsupported_extension.h"
#include "gl/vertex_array.h"
#include "tests/gl/batch_indices.h"
#include "tests/gl/buffer_read_back.h"
#include "tests/gl/expect_error.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using Vyn::Test::expect_error;
using Vyn::Test::indices_of;
using Vyn::Test::read_back;
using Indices = std::vector<unsigned>;
using BatchGLTest = Vyn::Test::GLTest;

bool has_primitive_restart()
{
	return GL::VYN_primitive_restart || GL::NV_primitive_restart;
}

#define VYN_REQUIRE_PRIMITIVE_RESTART() \
	do { \
		if(!has_primitive_restart()) \
			GTEST_SKIP() << "needs GL_VYN_primitive_restart or GL_NV_primitive_restart"; \
	} while(false)

GL::Batch make_batch(GL::PrimitiveType type, const Indices& indices)
{
	GL::Batch batch(type);
	batch.append(indices);
	return batch;
}

Indices joined(GL::PrimitiveType type, const Indices& first, const Indices& second)
{
	GL::Batch batch = make_batch(type, first);
	batch.append(make_batch(type, second));
	return indices_of(batch);
}

bool restart_enabled()
{
	// Queries the enable state under whichever enum the available extension uses, preferring
	// GL_VYN_primitive_restart.
	return glIsEnabled(GL::VYN_primitive_restart ? GL_PRIMITIVE_RESTART : GL_PRIMITIVE_RESTART_NV);
}

unsigned restart_index()
{
	return GL::get_i(GL::VYN_primitive_restart ? GL_PRIMITIVE_RESTART_INDEX : GL_PRIMITIVE_RESTART_INDEX_NV);
}

// Client-memory vertices at the origin, enough for every index the tests draw.
class AppliedPoints
{
public:
	explicit AppliedPoints(unsigned count):
		array(GL::VERTEX2)
	{
		// The count must exceed the largest index drawn; DrawSetsTheRestartState draws index 65535
		// and so asks for 65536.
		array.reserve(count);
		for(unsigned i = 0; i < count; ++i)
			array.append();
		array.apply(true);
	}

private:
	GL::VertexArray array;
};

TEST_F(BatchGLTest, StripsJoinWithRestartValues)
{
	VYN_REQUIRE_PRIMITIVE_RESTART();
	GL::Batch strip = make_batch(GL::LINE_STRIP, { 0, 1 });
	EXPECT_TRUE(strip.can_append(GL::LINE_STRIP));
	strip.append(make_batch(GL::LINE_STRIP, { 2, 3 }));
	// Byte indices use 0xFF as the separator. The minimum and maximum leave it out, so the maximum
	// is 3.
	EXPECT_EQ(indices_of(strip), (Indices{ 0, 1, 0xFF, 2, 3 }));
	EXPECT_TRUE(strip.has_restart());
	EXPECT_EQ(strip.get_min_index(), 0u);
	EXPECT_EQ(strip.get_max_index(), 3u);

	// Widening carries the restart values along.
	strip.append(make_batch(GL::LINE_STRIP, { 300 }));
	// Index 300 forces unsigned short, and every separator already stored becomes 0xFFFF.
	EXPECT_EQ(indices_of(strip), (Indices{ 0, 1, 0xFFFF, 2, 3, 0xFFFF, 300 }));
	// 65535 fits in a short but equals its restart value, so the batch widens to unsigned int and
	// the separators become 0xFFFFFFFF.
	strip.append(65535);
	EXPECT_EQ(indices_of(strip), (Indices{ 0, 1, 0xFFFFFFFF, 2, 3, 0xFFFFFFFF, 300, 65535 }));

	EXPECT_EQ(joined(GL::TRIANGLE_STRIP, { 0, 1, 2 }, { 3, 4, 5 }), (Indices{ 0, 1, 2, 0xFF, 3, 4, 5 }));
	EXPECT_EQ(joined(GL::TRIANGLE_FAN, { 0, 1, 2 }, { 3, 4, 5 }), (Indices{ 0, 1, 2, 0xFF, 3, 4, 5 }));
	// Plain triangle lists need no separator and are simply concatenated.
	EXPECT_EQ(joined(GL::TRIANGLES, { 0, 1, 2 }, { 3, 4, 5 }), (Indices{ 0, 1, 2, 3, 4, 5 }));
}

TEST_F(BatchGLTest, StripsJoinWithDegenerateElementsWithoutRestart)
{
	if(has_primitive_restart())
		GTEST_SKIP() << "GL_VYN_primitive_restart or GL_NV_primitive_restart is available";
	// Without restart, strips join through degenerate triangles: the last index of the first strip
	// and the first index of the second are repeated. The first strip here has three indices, an
	// odd count, so 3 gets one more copy to keep the second strip's winding. With four indices, on
	// the next line, one copy of each is enough.
	EXPECT_EQ(joined(GL::TRIANGLE_STRIP, { 0, 1, 2 }, { 3, 4, 5 }), (Indices{ 0, 1, 2, 2, 3, 3, 3, 4, 5 }));
	EXPECT_EQ(joined(GL::TRIANGLE_STRIP, { 0, 1, 2, 3 }, { 4, 5, 6 }), (Indices{ 0, 1, 2, 3, 3, 4, 4, 5, 6 }));
	// Quads advance two indices at a time, so each join index appears three times: 3, 3, 3 and 4,
	// 4, 4.
	EXPECT_EQ(joined(GL::QUAD_STRIP, { 0, 1, 2, 3 }, { 4, 5, 6, 7 }), (Indices{ 0, 1, 2, 3, 3, 3, 4, 4, 4, 5, 6, 7 }));

	for(GL::PrimitiveType type: { GL::LINE_STRIP, GL::LINE_LOOP, GL::TRIANGLE_FAN })
	{
		GL::Batch batch = make_batch(type, { 0, 1 });
		EXPECT_FALSE(batch.can_append(type));
		// Lines, loops and fans cannot be joined by repeating indices. The append is refused with
		// the extension's name and leaves the batch as it was.
		expect_error<GL::unsupported_extension>([&batch, type]{ batch.append(make_batch(type, { 2, 3 })); },
			"GL_NV_primitive_restart");
		EXPECT_EQ(indices_of(batch), (Indices{ 0, 1 }));
	}
}

TEST_F(BatchGLTest, DrawSetsTheRestartStateItsIndicesNeed)
{
	VYN_REQUIRE_PRIMITIVE_RESTART();
	VYN_REQUIRE_GL_EXTENSION(GL::VYN_legacy_features);
	AppliedPoints points(65536);

	GL::Batch strip = make_batch(GL::LINE_STRIP, { 0, 1 });
	strip.append(make_batch(GL::LINE_STRIP, { 2, 3 }));
	// The strip holds 0xFF separators, so draw turns restart on with index 0xFF.
	strip.draw();
	EXPECT_TRUE(restart_enabled());
	EXPECT_EQ(restart_index(), 0xFFu);

	// Indices below the restart index leave restart on; one reaching it turns it off.
	GL::Batch::set_restart_index(0xFFFF);
	// Index 10 stays below the restart index just set, so restart stays on at 0xFFFF.
	make_batch(GL::POINTS, { 10 }).draw();
	EXPECT_TRUE(restart_enabled());
	EXPECT_EQ(restart_index(), 0xFFFFu);
	// Index 65535 equals the restart index and would be skipped, so draw turns restart off.
	make_batch(GL::POINTS, { 65535 }).draw();
	EXPECT_FALSE(restart_enabled());

	strip.draw();
	EXPECT_TRUE(restart_enabled());
	EXPECT_EQ(restart_index(), 0xFFu);
	// A restart index of 0 turns restart off at once.
	GL::Batch::set_restart_index(0);
	EXPECT_FALSE(restart_enabled());
}

TEST_F(BatchGLTest, DrawUploadsAndPutsBackTheElementBuffer)
{
	VYN_REQUIRE_GL_EXTENSION(GL::VYN_legacy_features);
	AppliedPoints points(3);
	GL::Buffer indices(GL::ELEMENT_ARRAY_BUFFER);
	GL::Buffer other(GL::ELEMENT_ARRAY_BUFFER);
	GL::Batch batch = make_batch(GL::TRIANGLES, { 0, 1, 2 });
	// The batch keeps its indices in this buffer and uploads them on draw.
	batch.use_buffer(&indices);
	// Another element buffer is bound first, so the test can see draw put it back.
	other.bind_to(GL::ELEMENT_ARRAY_BUFFER);

	batch.draw();
	EXPECT_FALSE(batch.is_dirty());
	// The batch still uses byte indices, so the buffer holds three bytes.
	EXPECT_EQ(read_back(indices), (std::vector<unsigned char>{ 0, 1, 2 }));
	EXPECT_EQ(GL::Buffer::current(GL::ELEMENT_ARRAY_BUFFER), &other);
	// Both the library's record of the binding and the binding GL reports must name other.
	EXPECT_EQ(Vyn::Test::gl_binding(GL::ELEMENT_ARRAY_BUFFER), other.get_id());

	// A batch without a buffer draws from client memory and still leaves other bound.
	make_batch(GL::TRIANGLES, { 2, 1, 0 }).draw();
	EXPECT_EQ(GL::Buffer::current(GL::ELEMENT_ARRAY_BUFFER), &other);
	EXPECT_EQ(Vyn::Test::gl_binding(GL::ELEMENT_ARRAY_BUFFER), other.get_id());
	GL::Buffer::unbind_from(GL::ELEMENT_ARRAY_BUFFER);
}

TEST_F(BatchGLTest, DrawWithAMeshBoundKeepsItsIndexBuffer)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_vertex_array_object);
	GL::Buffer indices(GL::ELEMENT_ARRAY_BUFFER);
	GL::Batch in_buffer = make_batch(GL::TRIANGLES, { 0, 1, 2 });
	in_buffer.use_buffer(&indices);
	const GL::Batch in_memory = make_batch(GL::TRIANGLES, { 0, 1, 2 });
	GL::Mesh mesh(GL::VERTEX3);
	// The mesh's vertex array holds its own element buffer binding, which draw must not change.
	mesh.bind();

	// Binding the batch's buffer, or unbinding to draw from client memory, would each replace the
	// mesh's index buffer. Both throw, and the mesh's buffer stays current.
	expect_error<GL::invalid_operation>([&in_buffer]{ in_buffer.draw(); }, "Buffer::bind_to(ELEMENT_ARRAY_BUFFER)");
	expect_error<GL::invalid_operation>([&in_memory]{ in_memory.draw(); }, "Buffer::unbind_from(ELEMENT_ARRAY_BUFFER)");
	EXPECT_EQ(GL::Buffer::current(GL::ELEMENT_ARRAY_BUFFER), mesh.get_index_buffer());
	GL::Mesh::unbind();
}

} // namespace
