/*
 * Runs GL::Buffer and GL::BufferRange against a real context. Each test checks both the engine's
 * record of bindings (current, binding) and the binding the GL itself reports through gl_binding.
 * Uploads, mappings and range writes are checked with read_back, which reads the store directly.
 * GLCallLog watches single GL entry points, to show that redundant binds make no call and that
 * destruction unbinds before the name is deleted. Tests that need an extension go through
 * VYN_REQUIRE_GL_EXTENSION first.
 */
#include "gl/buffer.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "gl/buffer_range.h"
#include "gl/extensions.h"
#include "gl/invalid_operation.h"
#include "gl/mesh.h"
#include "tests/gl/buffer_read_back.h"
#include "tests/gl/expect_error.h"
#include "tests/gl/gl_call_log.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using Vyn::Test::expect_error;
using Vyn::Test::GLCallLog;
using Vyn::Test::gl_binding;
using Vyn::Test::read_back;
using Bytes = std::vector<unsigned char>;
using BufferGLTest = Vyn::Test::GLTest;

TEST_F(BufferGLTest, DataReadsBackAndTheBindPathRestoresTheBinding)
{
	GL::Buffer other(GL::ARRAY_BUFFER);
	GL::Buffer buffer(GL::ARRAY_BUFFER);
	const Bytes bytes = { 1, 2, 3, 4, 5, 6, 7, 8 };
	const Bytes patch = { 9, 9 };

	// With nothing bound, and with another buffer bound.
	buffer.data(bytes.size(), bytes.data());
	// data on a buffer that is not bound must leave the target unbound, both in the engine's
	// record and in the GL.
	EXPECT_EQ(GL::Buffer::current(GL::ARRAY_BUFFER), nullptr);
	EXPECT_EQ(gl_binding(GL::ARRAY_BUFFER), 0u);
	other.bind_to(GL::ARRAY_BUFFER);
	// Offset 3 and two bytes: bytes 3 and 4 become 9, which gives 1 2 3 9 9 6 7 8 when read back
	// below.
	buffer.replace_data(3, patch.size(), patch.data());
	EXPECT_EQ(GL::Buffer::current(GL::ARRAY_BUFFER), &other);
	EXPECT_EQ(gl_binding(GL::ARRAY_BUFFER), other.get_id());

	EXPECT_EQ(buffer.get_size(), 8u);
	EXPECT_EQ(read_back(buffer), (Bytes{ 1, 2, 3, 9, 9, 6, 7, 8 }));

	// The buffer bound already stays bound.
	buffer.bind_to(GL::ARRAY_BUFFER);
	// A null pointer allocates 4 bytes with no contents, and get_size reports the new size.
	buffer.data(4, nullptr);
	EXPECT_EQ(gl_binding(GL::ARRAY_BUFFER), buffer.get_id());
	EXPECT_EQ(buffer.get_size(), 4u);
	GL::Buffer::unbind_from(GL::ARRAY_BUFFER);
}

TEST_F(BufferGLTest, MapWritesTheWholeStore)
{
	GL::Buffer buffer(GL::ARRAY_BUFFER);
	buffer.data(4, nullptr);
	auto* mapped = static_cast<unsigned char*>(buffer.map(GL::WRITE_ONLY));
	ASSERT_NE(mapped, nullptr);
	for(unsigned i = 0; i < 4; ++i)
		mapped[i] = 10 + i;
	EXPECT_TRUE(buffer.unmap());
	EXPECT_EQ(read_back(buffer), (Bytes{ 10, 11, 12, 13 }));
	// The buffer was never bound for the mapping, and it is expected to stay unbound afterwards.
	EXPECT_EQ(GL::Buffer::current(GL::ARRAY_BUFFER), nullptr);
}

TEST_F(BufferGLTest, BindingIsRecordedPerTarget)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_pixel_buffer_object);
	auto buffer = std::make_unique<GL::Buffer>(GL::ARRAY_BUFFER);
	const unsigned id = buffer->get_id();
	buffer->bind_to(GL::ARRAY_BUFFER);
	{
		GLCallLog log;
		VYN_WATCH_GL(log, glBindBuffer);
		// Rebinding the current ARRAY_BUFFER, and unbinding PIXEL_UNPACK_BUFFER while it holds
		// nothing, must both be skipped without a glBindBuffer.
		buffer->bind_to(GL::ARRAY_BUFFER);
		GL::Buffer::unbind_from(GL::PIXEL_UNPACK_BUFFER);
		EXPECT_TRUE(log.calls.empty());
	}
	// Binding to a second target keeps the first, because a binding is recorded for each target.
	buffer->bind_to(GL::PIXEL_UNPACK_BUFFER);
	EXPECT_EQ(GL::Buffer::current(GL::ARRAY_BUFFER), buffer.get());
	EXPECT_EQ(GL::Buffer::current(GL::PIXEL_UNPACK_BUFFER), buffer.get());
	EXPECT_EQ(gl_binding(GL::PIXEL_UNPACK_BUFFER), id);

	// Destruction unbinds both targets before the name goes.
	GLCallLog log;
	VYN_WATCH_GL(log, glBindBuffer);
	VYN_WATCH_GL(log, glDeleteBuffers);
	buffer.reset();
	// The buffer held two targets, so there is one glBindBuffer for each before the single
	// glDeleteBuffers.
	EXPECT_EQ(log.calls, (std::vector<std::string>{ "glBindBuffer", "glBindBuffer", "glDeleteBuffers" }));
	EXPECT_EQ(GL::Buffer::current(GL::ARRAY_BUFFER), nullptr);
	EXPECT_EQ(GL::Buffer::current(GL::PIXEL_UNPACK_BUFFER), nullptr);
	EXPECT_EQ(gl_binding(GL::ARRAY_BUFFER), 0u);
	EXPECT_EQ(gl_binding(GL::PIXEL_UNPACK_BUFFER), 0u);
}

TEST_F(BufferGLTest, UnknownTargets)
{
	// GL_TEXTURE_2D cast to BufferType lies outside the buffer enumerators. binding, unbind_from
	// and bind_to are all expected to throw invalid_argument with the same Buffer::binding text.
	static constexpr auto bad = static_cast<GL::BufferType>(GL_TEXTURE_2D);
	expect_error<std::invalid_argument>([]{ GL::Buffer::binding(bad); }, "Buffer::binding");
	expect_error<std::invalid_argument>([]{ GL::Buffer::unbind_from(bad); }, "Buffer::binding");
	GL::Buffer buffer(GL::ARRAY_BUFFER);
	expect_error<std::invalid_argument>([&buffer]{ buffer.bind_to(bad); }, "Buffer::binding");
}

TEST_F(BufferGLTest, RangeBounds)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_uniform_buffer_object);
	GL::Buffer buffer(GL::UNIFORM_BUFFER);
	buffer.data(64, nullptr);

	struct Case { unsigned offset, size; bool valid; };
	// A range is valid when offset plus size is at most the 64-byte store. So 64+0 is accepted,
	// while 65+0 and 60+8 are refused.
	const Case cases[] = {
		{ 0, 64, true },
		{ 64, 0, true },
		{ 16, 16, true },
		{ 0, 65, false },
		{ 65, 0, false },
		{ 60, 8, false },
		// offset + size wraps to 16 in 32 bits.
		{ 32, 0xFFFFFFF0u, false } };
	for(const Case& c: cases)
	{
		SCOPED_TRACE(testing::Message() << c.offset << "+" << c.size);
		if(c.valid)
		{
			// create_range returns a new range that the caller owns, so it is held in a unique_ptr
			// here.
			std::unique_ptr<GL::BufferRange> range(buffer.create_range(c.offset, c.size));
			EXPECT_EQ(range->get_offset(), c.offset);
			EXPECT_EQ(range->get_size(), c.size);
		}
		else
			expect_error<std::out_of_range>([&buffer, c]{ GL::BufferRange range(buffer, c.offset, c.size); },
				"BufferRange::BufferRange");
	}
}

TEST_F(BufferGLTest, RangeBindings)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_uniform_buffer_object);
	const unsigned n_bindings = GL::BufferRange::get_n_uniform_buffer_bindings();
	// The range is later bound at indices 0 and 2, so at least three bindings are needed.
	// n_bindings itself is the first index out of range.
	ASSERT_GE(n_bindings, 3u);
	EXPECT_GE(GL::BufferRange::get_uniform_buffer_alignment(), 1u);
	expect_error<std::invalid_argument>([]{ GL::BufferRange::binding(GL::ARRAY_BUFFER, 0); }, "BufferRange::binding");
	expect_error<std::out_of_range>([n_bindings]{ GL::BufferRange::binding(GL::UNIFORM_BUFFER, n_bindings); },
		"BufferRange::binding");

	GL::Buffer buffer(GL::UNIFORM_BUFFER);
	buffer.data(256, nullptr);
	const unsigned alignment = GL::BufferRange::get_uniform_buffer_alignment();
	// The range starts at the reported uniform buffer alignment, so its offset is a multiple of
	// it.
	auto range = std::make_unique<GL::BufferRange>(buffer, alignment, 16);
	const Bytes bytes(16, 7);
	range->data(bytes.data());
	EXPECT_EQ(read_back(buffer, alignment, 16), bytes);

	range->bind_to(GL::UNIFORM_BUFFER, 0);
	range->bind_to(GL::UNIFORM_BUFFER, 2);
	EXPECT_EQ(GL::BufferRange::binding(GL::UNIFORM_BUFFER, 2), range.get());
	// Binding a range to an index also makes its buffer the recorded UNIFORM_BUFFER.
	EXPECT_EQ(GL::Buffer::current(GL::UNIFORM_BUFFER), &buffer);
	GLint bound = 0;
	GL::glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 2, &bound);
	EXPECT_EQ(static_cast<unsigned>(bound), buffer.get_id());
	{
		GLCallLog log;
		VYN_WATCH_GL(log, glBindBufferRange);
		// Index 2 already holds this range, so no glBindBufferRange is made.
		range->bind_to(GL::UNIFORM_BUFFER, 2);
		EXPECT_TRUE(log.calls.empty());
	}

	GLCallLog log;
	VYN_WATCH_GL(log, glBindBufferBase);
	range.reset();
	// Destroying the range clears both indices it held, with one glBindBufferBase each. The
	// buffer's UNIFORM_BUFFER record is cleared with them.
	EXPECT_EQ(log.calls, (std::vector<std::string>{ "glBindBufferBase", "glBindBufferBase" }));
	EXPECT_EQ(GL::BufferRange::binding(GL::UNIFORM_BUFFER, 0), nullptr);
	EXPECT_EQ(GL::BufferRange::binding(GL::UNIFORM_BUFFER, 2), nullptr);
	EXPECT_EQ(GL::Buffer::current(GL::UNIFORM_BUFFER), nullptr);
	GL::glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 2, &bound);
	EXPECT_EQ(bound, 0);
}

TEST_F(BufferGLTest, ElementArrayBelongsToTheBoundMesh)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_vertex_array_object);
	auto before = std::make_unique<GL::Buffer>(GL::ELEMENT_ARRAY_BUFFER);
	before->bind_to(GL::ELEMENT_ARRAY_BUFFER);
	GL::Buffer other(GL::ELEMENT_ARRAY_BUFFER);
	GL::Mesh mesh(GL::VERTEX3);
	// Binding the mesh makes its index buffer the ELEMENT_ARRAY_BUFFER binding, both in the record
	// and in the GL, replacing before.
	mesh.bind();
	const GL::Buffer* index_buffer = mesh.get_index_buffer();
	ASSERT_NE(index_buffer, nullptr);
	EXPECT_EQ(GL::Buffer::current(GL::ELEMENT_ARRAY_BUFFER), index_buffer);
	EXPECT_EQ(gl_binding(GL::ELEMENT_ARRAY_BUFFER), index_buffer->get_id());

	// While a mesh is bound, binding another element buffer or unbinding the target throws
	// invalid_operation.
	expect_error<GL::invalid_operation>([&other]{ other.bind_to(GL::ELEMENT_ARRAY_BUFFER); },
		"Buffer::bind_to(ELEMENT_ARRAY_BUFFER)");
	expect_error<GL::invalid_operation>([]{ GL::Buffer::unbind_from(GL::ELEMENT_ARRAY_BUFFER); },
		"Buffer::unbind_from(ELEMENT_ARRAY_BUFFER)");
	{
		GLCallLog log;
		VYN_WATCH_GL(log, glBindBuffer);
		// The mesh's own index buffer is already current, so this bind makes no call.
		index_buffer->bind_to(GL::ELEMENT_ARRAY_BUFFER);
		// The mesh's binding is left alone when a buffer recorded before it goes.
		before.reset();
		EXPECT_TRUE(log.calls.empty());
	}

	// The record of the buffer destroyed meanwhile is gone.
	GL::Mesh::unbind();
	// With the mesh unbound the target reads as empty, and other can be bound to it again.
	EXPECT_EQ(GL::Buffer::current(GL::ELEMENT_ARRAY_BUFFER), nullptr);
	other.bind_to(GL::ELEMENT_ARRAY_BUFFER);
	EXPECT_EQ(gl_binding(GL::ELEMENT_ARRAY_BUFFER), other.get_id());
	GL::Buffer::unbind_from(GL::ELEMENT_ARRAY_BUFFER);
}

} // namespace
