// Uniform blocks of both kinds sending their values: buffer images read back,
// GL calls counted.
#include "gl/uniform_block.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "gl/buffer.h"
#include "gl/buffer_range.h"
#include "gl/extensions.h"
#include "gl/invalid_operation.h"
#include "gl/uniform_array.h"
#include "tests/gl/buffer_read_back.h"
#include "tests/gl/gl_call_log.h"
#include "tests/gl/shader_sources.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using Vyn::Test::GLCallLog;

// Counts the log entries equal to name. Each entry is compared by string value, not by pointer.
int calls_of(const GLCallLog& log, const char* name)
{
	return std::count(log.calls.begin(), log.calls.end(), name);
}

// Uploads through either entry point.
int uploads(const GLCallLog& log)
{
	return calls_of(log, "glBufferSubData")+calls_of(log, "glNamedBufferSubData");
}

// Both the bind-based and the named entry points are watched, so the counts do not depend on which
// one the layer uses.
void watch_buffer_calls(GLCallLog& log)
{
	VYN_WATCH_GL(log, glBufferSubData);
	VYN_WATCH_GL(log, glNamedBufferSubData);
	VYN_WATCH_GL(log, glBufferData);
	VYN_WATCH_GL(log, glNamedBufferData);
	VYN_WATCH_GL(log, glBindBufferRange);
	VYN_WATCH_GL(log, glBindBuffer);
}

// The buffer range bound at the uniform buffer binding point.
struct IndexedBinding
{
	int buffer = 0;
	// Starting at -1 keeps a query that wrote nothing apart from a real start or size of 0.
	int start = -1;
	int size = -1;
};

IndexedBinding indexed_binding(unsigned point)
{
	IndexedBinding binding;
	GL::glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, point, &binding.buffer);
	GL::glGetIntegeri_v(GL_UNIFORM_BUFFER_START, point, &binding.start);
	GL::glGetIntegeri_v(GL_UNIFORM_BUFFER_SIZE, point, &binding.size);
	return binding;
}

// A buffer member whose size the test sets.
class GrowingData: public GL::Bufferable
{
public:
	std::vector<char> bytes;

	// New bytes are filled with 7. update_offsets lets the bufferables placed after this one move,
	// which the move test relies on.
	void resize(unsigned size)
	{
		bytes.resize(size, 7);
		mark_dirty();
		update_offsets();
	}

	unsigned get_data_size() const override { return bytes.size(); }
	const void* get_data_pointer() const override { return bytes.data(); }
};

class BufferBlockGLTest: public Vyn::Test::GLTest
{
protected:
	// Returns before the extension check if the base already skipped or failed. The buffer is made
	// only once the extension is known to be there.
	void SetUp() override
	{
		GLTest::SetUp();
		if(IsSkipped() || HasFatalFailure())
			return;
		VYN_REQUIRE_GL_EXTENSION(GL::ARB_uniform_buffer_object);
		buffer = std::make_unique<GL::Buffer>(GL::UNIFORM_BUFFER);
	}

	// Clears binding points 0 to 3, the ones the tests use, and the general binding before the
	// buffer is destroyed.
	void TearDown() override
	{
		for(unsigned point = 0; point<4; ++point)
			GL::BufferRange::unbind_from(GL::UNIFORM_BUFFER, point);
		GL::Buffer::unbind_from(GL::UNIFORM_BUFFER);
		buffer.reset();
		GLTest::TearDown();
	}

	std::unique_ptr<GL::Buffer> buffer;
};

// For a buffer-backed block, the location field serves as the member's byte offset.
GL::Program::UniformInfo member_at(int offset)
{
	GL::Program::UniformInfo info;
	info.location = offset;
	info.size = 1;
	return info;
}

TEST_F(BufferBlockGLTest, NewBlockUploadsZerosAndBindsItsRange)
{
	GL::UniformBlock block(64);
	block.use_buffer(buffer.get());
	// The first apply uploads all 64 bytes of the block's image, still zero, and binds the range
	// starting at offset 0 to point 2.
	block.apply(2);
	EXPECT_EQ(Vyn::Test::read_back(*buffer, 0, 64), std::vector<unsigned char>(64, 0));
	const IndexedBinding binding = indexed_binding(2);
	EXPECT_EQ(binding.buffer, int(buffer->get_id()));
	EXPECT_EQ(binding.start, 0);
	EXPECT_EQ(binding.size, 64);
}

TEST_F(BufferBlockGLTest, AttachedValueChangesOnlyItsBytesAndUploadsOnce)
{
	GL::UniformBlock block(48);
	block.use_buffer(buffer.get());
	block.apply(1);

	const float values[] = { 1.5f, 2.5f, 3.5f };
	GL::UniformVector<float, 3> vector(values);
	// Three floats are 12 bytes, written at byte 16. The other 36 bytes stay zero.
	block.attach(member_at(16), vector);
	EXPECT_TRUE(block.is_dirty());

	GLCallLog log;
	watch_buffer_calls(log);
	block.apply(1);
	EXPECT_EQ(uploads(log), 1);
	std::vector<unsigned char> expected(48, 0);
	std::memcpy(expected.data()+16, values, 12);
	EXPECT_EQ(Vyn::Test::read_back(*buffer, 0, 48), expected);
	EXPECT_FALSE(block.is_dirty());

	log.calls.clear();
	// A clean block applied again at the same point makes no GL call. Applying it at another point
	// only rebinds the range.
	block.apply(1);
	EXPECT_TRUE(log.calls.empty());
	block.apply(3);
	EXPECT_EQ(log.calls, std::vector<std::string>{ "glBindBufferRange" });
	EXPECT_EQ(indexed_binding(3).buffer, int(buffer->get_id()));
}

TEST_F(BufferBlockGLTest, ValuesPastTheImageAreCut)
{
	GL::UniformBlock first(16);
	GL::UniformBlock second(16);
	first.use_buffer(buffer.get());
	// second is placed after first in the same buffer.
	second.use_buffer(buffer.get(), &first);
	const float values[12] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
	// Three vec4 values are 48 bytes, but first is only 16 bytes. Only the first vec4 lands in it,
	// and second's bytes stay zero.
	GL::UniformArray<GL::UniformVector<float, 4>> longer(3, values);
	GL::Program::UniformInfo member = member_at(0);
	member.array_stride = 16;
	first.attach(member, longer);
	first.apply(0);
	second.apply(1);
	const unsigned second_offset = second.get_offset();
	std::vector<unsigned char> expected(16);
	std::memcpy(expected.data(), values, 16);
	EXPECT_EQ(Vyn::Test::read_back(*buffer, 0, 16), expected);
	EXPECT_EQ(Vyn::Test::read_back(*buffer, second_offset, 16), std::vector<unsigned char>(16, 0));
}

TEST_F(BufferBlockGLTest, RangeFollowsTheBlockWhenItMoves)
{
	GrowingData front;
	front.resize(4);
	front.use_buffer(buffer.get());
	GL::UniformBlock block(32);
	// The block follows front in the buffer, so its range starts at the next multiple of the
	// uniform buffer alignment.
	block.use_buffer(buffer.get(), &front);
	front.update_buffer();
	block.apply(0);
	const unsigned alignment = GL::BufferRange::get_uniform_buffer_alignment();
	EXPECT_EQ(indexed_binding(0).start, int(alignment));

	// At alignment+1 bytes, front spills past one alignment step, so the block moves to
	// 2*alignment. For example, with an alignment of 256, front takes 257 bytes and the block
	// starts at 512.
	front.resize(alignment+1);
	EXPECT_TRUE(block.is_dirty());
	front.update_buffer();
	block.apply(0);
	EXPECT_EQ(block.get_offset(), 2*alignment);
	const IndexedBinding binding = indexed_binding(0);
	EXPECT_EQ(binding.start, int(2*alignment));
	EXPECT_EQ(binding.size, 32);
	EXPECT_EQ(Vyn::Test::read_back(*buffer, 2*alignment, 32), std::vector<unsigned char>(32, 0));
}

TEST_F(BufferBlockGLTest, MisuseIsRefused)
{
	GL::UniformBlock block(16);
	// A buffer block with no buffer cannot be applied.
	EXPECT_THROW(block.apply(0), GL::invalid_operation);
	block.use_buffer(buffer.get());
	try
	{
		// -1 is the default block's binding point, so a sized block refuses it.
		block.apply(-1);
		FAIL() << "no exception";
	}
	catch(const GL::invalid_operation& error)
	{
		EXPECT_STREQ(error.what(), "UniformBlock::apply");
	}
	try
	{
		// A buffer block refuses attachment by bare location. It takes only uniform info carrying
		// an offset.
		block.attach(0, GL::UniformScalar<int>(1));
		FAIL() << "no exception";
	}
	catch(const GL::invalid_operation& error)
	{
		EXPECT_STREQ(error.what(), "UniformBlock::attach");
	}
	try
	{
		// A sized block must have at least one byte.
		GL::UniformBlock empty(0);
		FAIL() << "no exception";
	}
	catch(const std::invalid_argument& error)
	{
		EXPECT_STREQ(error.what(), "UniformBlock::UniformBlock");
	}
}

class DefaultBlockGLTest: public Vyn::Test::GLTest
{
protected:
	void SetUp() override
	{
		GLTest::SetUp();
		if(IsSkipped() || HasFatalFailure())
			return;
		// The program has an int and a float uniform, and it is bound so that the default block's
		// glUniform calls reach it.
		program = std::make_unique<GL::Program>(Vyn::Test::passthrough_vertex(),
			Vyn::Test::colour_fragment("uniform int count; uniform float scale;", "vec4(float(count)*scale)"));
		program->bind();
	}

	void TearDown() override
	{
		program.reset();
		GLTest::TearDown();
	}

	std::unique_ptr<GL::Program> program;
};

TEST_F(DefaultBlockGLTest, ValuesGoOutByAscendingLocation)
{
	const int count_location = program->get_uniform_location("count");
	const int scale_location = program->get_uniform_location("scale");
	GL::UniformScalar<int> count(3);
	GL::UniformScalar<float> scale(0.5f);
	GL::UniformBlock block;
	// Attached in descending location order.
	if(count_location>scale_location)
	{
		// The higher location is attached first, using uniform info, and the lower one second, by
		// bare location, so both attach forms are used.
		block.attach(program->get_uniform_info("count"), count);
		block.attach(scale_location, scale);
	}
	else
	{
		block.attach(program->get_uniform_info("scale"), scale);
		block.attach(count_location, count);
	}

	GLCallLog log;
	VYN_WATCH_GL(log, glUniform1iv);
	VYN_WATCH_GL(log, glUniform1fv);
	// -1 selects the default block. Its values go out in ascending location order, whatever order
	// they were attached in.
	block.apply(-1);
	const std::vector<std::string> ascending = count_location<scale_location
		? std::vector<std::string>{ "glUniform1iv", "glUniform1fv" } : std::vector<std::string>{ "glUniform1fv", "glUniform1iv" };
	EXPECT_EQ(log.calls, ascending);
	float read = 0;
	GL::glGetUniformfv(program->get_id(), scale_location, &read);
	EXPECT_EQ(read, 0.5f);
}

TEST_F(DefaultBlockGLTest, LaterValueReplacesTheEarlierAtALocation)
{
	const int scale_location = program->get_uniform_location("scale");
	GL::UniformScalar<float> first(1.5f);
	GL::UniformScalar<float> second(2.5f);
	GL::UniformBlock block;
	block.attach(scale_location, first);
	// Attaching a second value at the same location replaces the first, so only one call is made
	// and 2.5 is what the program holds.
	block.attach(program->get_uniform_info("scale"), second);
	GLCallLog log;
	VYN_WATCH_GL(log, glUniform1fv);
	block.apply(-1);
	EXPECT_EQ(log.calls.size(), 1u);
	float read = 0;
	GL::glGetUniformfv(program->get_id(), scale_location, &read);
	EXPECT_EQ(read, 2.5f);

	try
	{
		// A default block refuses a binding point other than -1.
		block.apply(0);
		FAIL() << "no exception";
	}
	catch(const GL::invalid_operation& error)
	{
		EXPECT_STREQ(error.what(), "UniformBlock::apply");
	}
}

} // namespace
