// Tests of OpenAL sources and their buffer queues on the null output.
#include <memory>
#include <vector>
#include <AL/al.h>

#include "al/buffer.h"
#include "al/source.h"
#include "tests/al/openal/openal_test.h"

using namespace Vyn::AL;
using Vyn::AL::Test::wait_until;

class SourceTest: public Vyn::AL::Test::NullOutputTest
{
protected:
	// A few milliseconds of silence.
	static std::unique_ptr<Buffer> short_buffer()
	{
		auto buffer = std::make_unique<Buffer>();
		// 400 bytes of 16-bit mono are 200 frames, about 4.5 ms at 44100 Hz.
		const std::vector<char> pcm(400, 0);
		buffer->data(AL_FORMAT_MONO16, pcm.data(), pcm.size(), 44100);
		return buffer;
	}
};

TEST_F(SourceTest, NewSourceIsInitial)
{
	Source source;
	// A fresh source reports state 0x1011, with nothing queued or processed.
	EXPECT_EQ(source.get_state(), 0x1011);
	EXPECT_EQ(source.get_buffers_queued(), 0u);
	EXPECT_EQ(source.get_buffers_processed(), 0u);
}

// OpenAL deletes a buffer only once no source queues it any more.
TEST_F(SourceTest, UnqueueingRemovesTheOldestWhicheverBufferIsPassed)
{
	Source source;
	std::unique_ptr<Buffer> first = short_buffer();
	std::unique_ptr<Buffer> second = short_buffer();
	const ALuint first_name = first->get_id();
	const ALuint second_name = second->get_id();
	source.queue_buffer(*first);
	source.queue_buffer(*second);
	source.play();
	// OpenAL unqueues only processed buffers, so both must have played first.
	ASSERT_TRUE(wait_until([&] { return source.get_buffers_processed()==2; }));

	// Passing the second buffer still unqueues the first, the oldest, and the second keeps its
	// OpenAL name.
	source.unqueue_buffer(*second);
	EXPECT_EQ(source.get_buffers_queued(), 1u);
	EXPECT_EQ(second->get_id(), second_name);
	first.reset();
	// The first buffer was unqueued, so destroying it deletes its name at once.
	EXPECT_FALSE(alIsBuffer(first_name));
	// Detaches the second buffer so that it can be deleted when it goes out of scope.
	source.clear_buffers();
}

TEST_F(SourceTest, VectorsQueueAndUnqueueInOrder)
{
	Source source;
	std::unique_ptr<Buffer> first = short_buffer();
	std::unique_ptr<Buffer> second = short_buffer();
	std::unique_ptr<Buffer> third = short_buffer();
	const ALuint third_name = third->get_id();
	source.queue_buffer(std::vector<Buffer*>{ first.get(), second.get(), third.get() });
	EXPECT_EQ(source.get_buffers_queued(), 3u);
	source.play();
	ASSERT_TRUE(wait_until([&] { return source.get_buffers_processed()==3; }));

	// Two buffers passed, so the two oldest, first and second, are removed, as in the test above,
	// and third stays queued with its name.
	source.unqueue_buffer(std::vector<Buffer*>{ third.get(), second.get() });
	EXPECT_EQ(source.get_buffers_queued(), 1u);
	EXPECT_EQ(third->get_id(), third_name);
	// Removes the one remaining buffer, third, even though first is passed.
	source.unqueue_buffer(*first);
	EXPECT_EQ(source.get_buffers_queued(), 0u);
}

TEST_F(SourceTest, ClearBuffersDetachesWhatIsAttached)
{
	Source source;
	std::unique_ptr<Buffer> buffer = short_buffer();
	// A buffer attached with set_buffer counts as one queued buffer.
	source.set_buffer(*buffer);
	EXPECT_EQ(source.get_buffers_queued(), 1u);
	source.clear_buffers();
	EXPECT_EQ(source.get_buffers_queued(), 0u);
}
