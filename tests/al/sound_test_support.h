// Test helpers for the audio folder: fixtures, streams that trickle or fail, and decoders made to order.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <gtest/gtest.h>

#include "al/sound_decoder.h"
#include "tests/io/test_streams.h"

namespace Vyn::AL::Test {

/* The fixtures live in tests/al/data, for every folder that uses them: tests/al
and the folders in it, whose own data directory VYN_TEST_DATA_DIR names. */
inline std::string fixture_path(const std::string& name)
{
	const std::filesystem::path folder = std::filesystem::path(VYN_TEST_DATA_DIR).parent_path();
	return ((folder.filename()=="al" ? folder : folder.parent_path())/"data"/name).string();
}

inline std::string read_fixture(const std::string& name)
{
	std::ifstream in(fixture_path(name), std::ios::binary);
	if(!in)
		throw std::runtime_error("missing fixture "+name);
	return std::string(std::istreambuf_iterator<char>(in), { });
}

/* A read-only stream over bytes that delivers at most max_read bytes a read
and, when fail_at is set, throws once reading or seeking reaches that offset. */
class TrickleStream: public IO::Test::ScriptedStream
{
public:
	unsigned max_read;
	IO::FileOffset fail_at = -1;

	TrickleStream(std::string bytes, unsigned max_read_ = ~0u):
		ScriptedStream(IO::MODE_READ, std::move(bytes)),
		max_read(max_read_)
	{ }

	unsigned read(char* bytes, unsigned size) override
	{
		if(fail_at>=0 && pos+std::min(size, max_read)>fail_at)
			throw std::runtime_error("stream gone");
		return ScriptedStream::read(bytes, std::min(size, max_read));
	}
};

// The message of the E that the call throws, or "no exception".
template<typename E, typename F>
std::string thrown_message(F call)
{
	try
	{
		call();
	}
	catch(const E& error)
	{
		return error.what();
	}
	return "no exception";
}

// Equal PCM, or where it first differs (PCM is too long to print).
inline testing::AssertionResult same_pcm(const std::string& actual, const std::string& expected)
{
	if(actual==expected)
		return testing::AssertionSuccess();
	std::size_t at = std::mismatch(actual.begin(), actual.begin()+std::min(actual.size(), expected.size()), expected.begin()).first-actual.begin();
	return testing::AssertionFailure() << actual.size() << " bytes against " << expected.size() << ", first difference at " << at;
}

// Everything the decoder still has, read length bytes at a time.
inline std::string decode_all(SoundDecoder& decoder, unsigned length = 4096)
{
	std::string pcm;
	std::string block(length, '\0');
	while(unsigned count = decoder.read(block.data(), length))
		pcm.append(block, 0, count);
	return pcm;
}

/* A decoder of a made-up signal: byte i of the PCM is (i*7)%251. It can stop
with an exception after a number of bytes, and it records the reads. */
class PatternDecoder: public SoundDecoder
{
public:
	unsigned total;
	unsigned throw_at = ~0u;
	unsigned position = 0;
	unsigned reads = 0;
	unsigned largest_request = 0;
	unsigned max_read = ~0u;

	PatternDecoder(unsigned frequency, ALenum format_, unsigned total_, unsigned reported_size = 0):
		total(total_)
	{
		freq = frequency;
		format = format_;
		size = reported_size;
	}

	static char byte_at(unsigned i) { return static_cast<char>((i*7)%251); }

	void seek(unsigned p) override { position = p; }

	unsigned read(char* buffer, unsigned length) override
	{
		++reads;
		largest_request = std::max(largest_request, length);
		if(position>=throw_at)
			throw std::runtime_error("decoder failed");
		unsigned count = std::min({ length, total-position, max_read, throw_at-position });
		for(unsigned i = 0; i<count; ++i)
			buffer[i] = byte_at(position+i);
		position += count;
		if(!count)
			eof_flag = true;
		return count;
	}
};

} // namespace Vyn::AL::Test
