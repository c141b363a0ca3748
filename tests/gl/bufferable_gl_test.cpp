/*
 * Tests how Bufferable members share one GL buffer, using Blob, a member that owns its bytes and
 * counts location_changed calls. use_buffer chains each member behind a predecessor and places it
 * after that one, rounded up to its own alignment. When a member changes size, the later members
 * move, are told once and become dirty. update_buffer and refresh_async upload the dirty members
 * and grow the buffer when the chain no longer fits. read_back compares the store with the
 * expected bytes joined.
 */
#include "gl/bufferable.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "tests/gl/buffer_read_back.h"
#include "tests/gl/gl_call_log.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using Vyn::Test::GLCallLog;
using Vyn::Test::read_back;
using Bytes = std::vector<unsigned char>;
using BufferableGLTest = Vyn::Test::GLTest;

// A member with bytes of its own, counting the moves it is told about.
class Blob: public GL::Bufferable
{
public:
	explicit Blob(Bytes bytes_, unsigned alignment_ = 1): bytes(std::move(bytes_)), alignment(alignment_) { }

	void append(const Bytes& more)
	{
		bytes.insert(bytes.end(), more.begin(), more.end());
		// The new bytes need an upload, and the later members need new offsets, so both calls are
		// made.
		mark_dirty();
		update_offsets();
	}

	unsigned get_data_size() const override { return bytes.size(); }
	const void* get_data_pointer() const override { return bytes.data(); }
	unsigned get_alignment() const override { return alignment; }
	void location_changed() const override { ++moves; }

	Bytes bytes;
	unsigned alignment;
	// location_changed is const like the other overrides, hence mutable.
	mutable int moves = 0;
};

Bytes filled(unsigned size, unsigned char value)
{
	return Bytes(size, value);
}

Bytes joined(std::initializer_list<Bytes> parts)
{
	Bytes all;
	for(const Bytes& part: parts)
		all.insert(all.end(), part.begin(), part.end());
	return all;
}

TEST_F(BufferableGLTest, MembersAlignBehindTheirPredecessors)
{
	GL::Buffer buffer(GL::ARRAY_BUFFER);
	struct Case { unsigned first_size, alignment, offset; };
	// The second offset is the first size rounded up to the alignment. So 10 at alignment 4 gives
	// 12, 10 at alignment 2 stays 10, and an empty first member leaves 0.
	const Case cases[] = { { 12, 4, 12 }, { 10, 4, 12 }, { 10, 2, 10 }, { 10, 1, 10 }, { 0, 4, 0 } };
	for(const Case& c: cases)
	{
		SCOPED_TRACE(testing::Message() << c.first_size << " bytes, alignment " << c.alignment);
		Blob first(filled(c.first_size, 1));
		Blob second(filled(6, 2), c.alignment);
		first.use_buffer(&buffer);
		second.use_buffer(&buffer, &first);
		EXPECT_EQ(first.get_offset(), 0u);
		EXPECT_EQ(second.get_offset(), c.offset);
	}
}

TEST_F(BufferableGLTest, GrowthMovesTheLaterMembersOnce)
{
	GL::Buffer buffer(GL::ARRAY_BUFFER);
	Blob a(filled(10, 1));
	Blob b(filled(3, 2), 4);
	Blob c(filled(2, 3), 2);
	a.use_buffer(&buffer);
	b.use_buffer(&buffer, &a);
	c.use_buffer(&buffer, &b);
	// b sits at 10 rounded to 4, which is 12. c sits at 12+3=15 rounded to 2, which is 16.
	EXPECT_EQ(b.get_offset(), 12u);
	EXPECT_EQ(c.get_offset(), 16u);
	for(const Blob* member: { &a, &b, &c })
	{
		// Uploading every member clears its dirty flag, and resetting the counters leaves only the
		// moves caused by the append.
		member->update_buffer();
		member->moves = 0;
	}

	// a grows to 14 bytes, so b moves to 16 and c to 19 rounded to 20.
	a.append(filled(4, 1));
	EXPECT_EQ(b.get_offset(), 16u);
	EXPECT_EQ(c.get_offset(), 20u);
	for(const Blob* member: { &b, &c })
	{
		EXPECT_TRUE(member->is_dirty());
		EXPECT_EQ(member->moves, 1);
	}

	// Inserted between two members, the new one pushes the second back.
	Blob d(filled(1, 4), 1);
	d.use_buffer(&buffer, &a);
	// d follows a at 14 with alignment 1. Its one byte ends at 15, before b's 16, so nothing else
	// moves.
	EXPECT_EQ(d.get_offset(), 14u);
	EXPECT_EQ(b.get_offset(), 16u);
	EXPECT_EQ(c.get_offset(), 20u);
	d.bytes = filled(3, 4);
	// With three bytes d ends at 17, so b rounds up to 20 and c goes to 23 rounded to 24. The
	// empty append only triggers the new layout.
	d.append({});
	EXPECT_EQ(b.get_offset(), 20u);
	EXPECT_EQ(c.get_offset(), 24u);
}

TEST_F(BufferableGLTest, RemovingTheMiddleMemberJoinsItsNeighbours)
{
	GL::Buffer buffer(GL::ARRAY_BUFFER);
	Blob a(filled(10, 1));
	auto b = std::make_unique<Blob>(filled(4, 2));
	Blob c(filled(2, 3), 2);
	a.use_buffer(&buffer);
	b->use_buffer(&buffer, &a);
	c.use_buffer(&buffer, b.get());
	// a ends at 10 and b at 14, so c with alignment 2 sits at 14.
	EXPECT_EQ(c.get_offset(), 14u);

	b.reset();
	// Destroying b links c to a, so c falls back to 10.
	EXPECT_EQ(c.get_offset(), 10u);
	a.update_buffer();
	c.update_buffer();
	EXPECT_EQ(read_back(buffer), joined({ a.bytes, c.bytes }));

	// The survivors still form one chain: growing the first moves the last.
	a.append(filled(2, 1));
	// a grows to 12 bytes, so c moves to 12.
	EXPECT_EQ(c.get_offset(), 12u);
}

TEST_F(BufferableGLTest, GrowingTheBufferWritesTheCleanMembersAgain)
{
	GL::Buffer buffer(GL::ARRAY_BUFFER);
	Blob a(filled(4, 1));
	Blob b(filled(4, 2));
	Blob c(filled(4, 3));
	a.use_buffer(&buffer);
	b.use_buffer(&buffer, &a);
	c.use_buffer(&buffer, &b);
	a.update_buffer();
	// The first upload sizes the buffer for the whole chain, 12 bytes, not just a's 4.
	EXPECT_EQ(buffer.get_size(), 12u);
	b.update_buffer();
	c.update_buffer();
	EXPECT_EQ(read_back(buffer), joined({ a.bytes, b.bytes, c.bytes }));

	// A member ending exactly at the end of a chain that fits: no reallocation.
	{
		// The empty append marks c dirty without changing its size.
		c.append({});
		GLCallLog log;
		VYN_WATCH_GL(log, glBufferData);
		VYN_WATCH_GL(log, glNamedBufferData);
		c.update_buffer();
		EXPECT_TRUE(log.calls.empty());
	}

	// b grows and moves c: the buffer grows, losing its contents; a is clean
	// and written again, c is dirty and waits for its own upload.
	b.append(filled(4, 2));
	b.update_buffer();
	EXPECT_EQ(buffer.get_size(), 16u);
	EXPECT_FALSE(a.is_dirty());
	EXPECT_FALSE(b.is_dirty());
	EXPECT_TRUE(c.is_dirty());
	EXPECT_EQ(read_back(buffer, 0, 12), joined({ a.bytes, b.bytes }));
	c.update_buffer();
	EXPECT_EQ(read_back(buffer), joined({ a.bytes, b.bytes, c.bytes }));
}

TEST_F(BufferableGLTest, MappingWritesTheDirtyMembers)
{
	GL::Buffer buffer(GL::ARRAY_BUFFER);
	buffer.data(8, nullptr);
	Blob a(filled(4, 1));
	Blob b(filled(4, 2));
	a.use_buffer(&buffer);
	b.use_buffer(&buffer, &a);

	{
		// Both members start dirty. After this mapping a reads as clean, while b stays dirty until
		// its own update_buffer.
		std::unique_ptr<GL::Bufferable::BufferMapping> mapping(b.refresh_async());
		ASSERT_NE(mapping, nullptr);
		EXPECT_FALSE(mapping->was_buffer_resized());
		mapping->upload_data();
	}
	EXPECT_EQ(read_back(buffer), joined({ a.bytes, b.bytes }));
	EXPECT_FALSE(a.is_dirty());
	EXPECT_TRUE(b.is_dirty());

	b.update_buffer();
	// Once b is uploaded nothing is left to write, so refresh_async returns null.
	EXPECT_EQ(b.refresh_async(), nullptr);

	// A mapping that grows the buffer writes every member.
	b.append(filled(2, 2));
	// b's 6 bytes end at 10, past the 8 allocated, so this mapping resizes the buffer.
	std::unique_ptr<GL::Bufferable::BufferMapping> mapping(b.refresh_async());
	ASSERT_NE(mapping, nullptr);
	EXPECT_TRUE(mapping->was_buffer_resized());
	mapping->upload_data();
	mapping.reset();
	EXPECT_EQ(read_back(buffer), joined({ a.bytes, b.bytes }));
}

TEST_F(BufferableGLTest, PredecessorInAnotherBufferIsRefused)
{
	GL::Buffer first(GL::ARRAY_BUFFER);
	GL::Buffer second(GL::ARRAY_BUFFER);
	Blob a(filled(4, 1));
	Blob b(filled(4, 2));
	a.use_buffer(&first);
	b.use_buffer(&second);
	b.update_buffer();
	try
	{
		// a lives in first, so naming it as the predecessor of a member of second throws. b keeps
		// its buffer and its clean state.
		b.use_buffer(&second, &a);
		ADD_FAILURE() << "no exception";
	}
	catch(const std::invalid_argument& error)
	{
		EXPECT_STREQ(error.what(), "Bufferable::use_buffer");
	}
	EXPECT_EQ(b.get_buffer(), &second);
	EXPECT_FALSE(b.is_dirty());

	b.unlink_from_buffer();
	// Unlinking leaves the member with no buffer.
	EXPECT_EQ(b.get_buffer(), nullptr);
}

} // namespace
