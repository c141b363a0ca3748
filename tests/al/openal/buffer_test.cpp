// Tests of filling OpenAL buffers from decoded sounds and from data files.
#include <AL/al.h>

#include "al/buffer.h"
#include "al/sound.h"
#include "datafile/exceptions.h"
#include "datafile/statement.h"
#include "tests/al/openal/openal_test.h"
#include "tests/al/sound_test_support.h"

using namespace Vyn;
using namespace Vyn::AL;
using Vyn::AL::Test::fixture_path;
using Vyn::AL::Test::read_fixture;

namespace {

int buffer_property(const Buffer& buffer, ALenum property)
{
	// Stays 0 when OpenAL writes nothing, so a failed query shows up as a mismatch.
	ALint value = 0;
	alGetBufferi(buffer.get_id(), property, &value);
	return value;
}

// A block holding one "sound_data" statement at line 3 of "music.buf".
DataFile::Statement sound_data_block(const std::string& bytes)
{
	DataFile::Statement block("buffer");
	DataFile::Statement statement("sound_data");
	// The whole file goes in as one string argument of type 's'.
	statement.args.emplace_back('s', bytes);
	statement.source = "music.buf";
	statement.line = 3;
	block.sub.push_back(statement);
	return block;
}

} // namespace

class BufferTest: public Vyn::AL::Test::NullOutputTest { };

TEST_F(BufferTest, SoundDataFillsTheBufferFromMp3Bytes)
{
	Sound sound;
	sound.load_file(fixture_path("mono_22050.mp3"));
	ASSERT_GT(sound.get_size(), 0u);

	Buffer buffer;
	Buffer::Loader loader(buffer);
	// Decodes the bytes held in the statement; the expected size comes from loading the same file
	// through Sound.
	loader.load(sound_data_block(read_fixture("mono_22050.mp3")));
	EXPECT_EQ(buffer_property(buffer, AL_SIZE), static_cast<int>(sound.get_size()));
	EXPECT_EQ(buffer_property(buffer, AL_FREQUENCY), 22050);
	EXPECT_EQ(buffer_property(buffer, AL_CHANNELS), 1);
}

TEST_F(BufferTest, SoundDataFailuresCarryTheirPlace)
{
	Buffer buffer;
	Buffer::Loader loader(buffer);
	try
	{
		// "ABC" matches no decoder, so loading fails.
		loader.load(sound_data_block("ABC"));
		FAIL() << "no exception";
	}
	catch(const DataFile::data_error& error)
	{
		// The error takes its source and line from the statement, and its message shows the bytes
		// in hex.
		EXPECT_EQ(error.source, "music.buf");
		EXPECT_EQ(error.line, 3u);
		EXPECT_NE(std::string(error.what()).find("41 42 43"), std::string::npos) << error.what();
	}
}

TEST_F(BufferTest, LoadFileDecodesTheWholeFile)
{
	Buffer buffer;
	buffer.load_file(fixture_path("stereo.ogg"));
	// One second of 16-bit stereo, 4 bytes a frame.
	EXPECT_EQ(buffer_property(buffer, AL_SIZE), 44100*4);
	EXPECT_EQ(buffer_property(buffer, AL_CHANNELS), 2);
	EXPECT_EQ(buffer_property(buffer, AL_BITS), 16);
}
