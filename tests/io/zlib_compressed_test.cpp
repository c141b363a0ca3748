// Tests of the zlib stream layer: modes, round trips, damaged and truncated data, flushing.
#include <gtest/gtest.h>

#include <zlib.h>
#include "io/zlib_compressed.h"
#include "test_streams.h"

using namespace Vyn::IO;
using Vyn::IO::Test::ScriptedStream;

namespace {

// Builds text of exactly size bytes from numbered lines that repeat enough to compress well; the
// last line may be cut short.
std::string sample(std::size_t size)
{
	std::string text;
	for(std::size_t i=0; text.size()<size; ++i)
		text += "line "+std::to_string(i*i%1000)+"\n";
	text.resize(size);
	return text;
}

// Compresses at level 9 with zlib itself, apart from the layer under test; compressBound sizes the
// buffer, and the result is trimmed to the length zlib reports.
std::string compressed(const std::string& data)
{
	uLongf size = compressBound(data.size());
	std::string out(size, '\0');
	compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()), data.size(), 9);
	out.resize(size);
	return out;
}

// size is the expected decompressed length; uncompress must succeed and fit its output into that
// many bytes.
std::string uncompressed(const std::string& data, std::size_t size)
{
	std::string out(size, '\0');
	uLongf out_size = size;
	EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &out_size, reinterpret_cast<const Bytef*>(data.data()), data.size()), Z_OK);
	out.resize(out_size);
	return out;
}

// Reads in pieces of chunk bytes until a read returns 0, which may mean the end or a starved lower
// stream.
std::string read_all(Base& in, unsigned chunk)
{
	std::string out;
	std::string buf(chunk, '\0');
	while(unsigned count = in.read(buf.data(), chunk))
		out.append(buf, 0, count);
	return out;
}

// Returns what() of an E thrown by action, or a marker text if action returns normally; exceptions
// of other types pass through.
template<typename E, typename F>
std::string message_of(F&& action)
{
	try
	{
		action();
	}
	catch(const E& e)
	{
		return e.what();
	}
	return "(nothing thrown)";
}

} // namespace

// The mode defaults to the lower stream's, must be granted by it, and must be a single direction;
// read-write is refused with invalid_access.
TEST(ZlibCompressed, ModeMustBeExactlyOneDirection)
{
	ScriptedStream both(MODE_READ_WRITE);
	ScriptedStream readable(MODE_READ);
	ScriptedStream writable(MODE_WRITE);
	EXPECT_EQ(message_of<invalid_access>([&] { ZlibCompressed z(both); }), "read-write");
	EXPECT_EQ(message_of<invalid_access>([&] { ZlibCompressed z(readable, MODE_WRITE); }), "write");
	EXPECT_EQ(message_of<invalid_access>([&] { ZlibCompressed z(both, MODE_READ_WRITE); }), "read-write");
	EXPECT_EQ(ZlibCompressed(writable).get_mode(), MODE_WRITE);
	EXPECT_EQ(ZlibCompressed(both, MODE_READ).get_mode(), MODE_READ);
	// A third argument that deflate initialisation rejects comes back as zlib_error carrying
	// zlib's text.
	EXPECT_EQ(message_of<zlib_error>([&] { ZlibCompressed z(writable, 42); }), "deflateInit: stream error");
}

TEST(ZlibCompressed, ReadsInRequestsAndReportsTheEnd)
{
	std::string data = sample(5000);
	ScriptedStream lower(MODE_READ, compressed(data));
	ZlibCompressed z(lower);
	std::string out(4096, '\0');
	// The 5000 bytes come as one full 4096-byte read and then 904; eof is set only by the empty
	// read after that.
	EXPECT_EQ(z.read(out.data(), 4096), 4096u);
	EXPECT_EQ(out, data.substr(0, 4096));
	EXPECT_EQ(z.read(out.data(), 4096), 904u);
	EXPECT_FALSE(z.eof());
	EXPECT_EQ(z.read(out.data(), 4096), 0u);
	EXPECT_TRUE(z.eof());
	EXPECT_EQ(z.get(), -1);
}

TEST(ZlibCompressed, RoundTripsInAnyChunking)
{
	std::string data = sample(70000);
	// The chunk sizes cover single bytes, an odd size, and one write of the whole input.
	for(unsigned chunk: { 1u, 7u, 1024u, 5000u, 70000u })
	{
		SCOPED_TRACE(chunk);
		ScriptedStream lower(MODE_WRITE);
		{
			ZlibCompressed z(lower);
			for(std::size_t i=0; i<data.size(); i+=chunk)
			{
				unsigned size = std::min<std::size_t>(chunk, data.size()-i);
				ASSERT_EQ(z.write(data.data()+i, size), size);
			}
		}
		EXPECT_EQ(uncompressed(lower.data, data.size()), data);

		ScriptedStream in(MODE_READ, lower.data);
		ZlibCompressed z(in);
		EXPECT_EQ(read_all(z, chunk), data);
	}
}

TEST(ZlibCompressed, ZeroByteTransfersTouchNothing)
{
	ScriptedStream writable(MODE_WRITE);
	ScriptedStream readable(MODE_READ, compressed("abc"));
	{
		ZlibCompressed out(writable);
		ZlibCompressed in(readable);
		char byte;
		EXPECT_EQ(out.write("", 0), 0u);
		EXPECT_EQ(in.read(&byte, 0), 0u);
		// Checked before the layers are destroyed: zero-byte requests must return without calling
		// the lower streams.
		EXPECT_EQ(writable.writes, 0u);
		EXPECT_EQ(readable.reads, 0u);
	}
}

TEST(ZlibCompressed, DamagedCheckValueIsAnError)
{
	std::string data = compressed(sample(3000));
	// Flips one bit in the final byte, which belongs to the stream's trailing check value, so the
	// data decodes but the last check fails.
	data.back() ^= 1;
	ScriptedStream lower(MODE_READ, data);
	ZlibCompressed z(lower);
	std::string message = message_of<zlib_error>([&] { read_all(z, 512); });
	EXPECT_EQ(message, "inflate: data error");
}

TEST(ZlibCompressed, CorruptDataAndDictionariesAreErrors)
{
	// Each short input is paired with the message its inflate failure must carry; the error code
	// must also differ from Z_OK.
	const std::pair<std::string, const char*> cases[] = {
		{ std::string("\x78\x9c\xff\xff\xff\xff", 6), "inflate: data error" },
		{ std::string("\x78\xbb\x00\x00\x00\x01", 6), "inflate: need dictionary" },
		{ std::string("not zlib"), "inflate: data error" } };
	for(const auto& [data, text]: cases)
	{
		ScriptedStream lower(MODE_READ, data);
		ZlibCompressed z(lower);
		char out[16];
		try
		{
			z.read(out, 16);
			ADD_FAILURE() << text;
		}
		catch(const zlib_error& e)
		{
			EXPECT_STREQ(e.what(), text);
			EXPECT_NE(e.code(), Z_OK);
		}
	}
}

TEST(ZlibCompressed, DataEndsWithTheCompressedStream)
{
	std::string data = sample(2000);
	// Bytes after the end of the compressed stream are left unread and are not returned as data.
	ScriptedStream lower(MODE_READ, compressed(data)+"trailing bytes");
	ZlibCompressed z(lower);
	EXPECT_EQ(read_all(z, 300), data);
	EXPECT_TRUE(z.eof());
}

TEST(ZlibCompressed, TruncatedStreamIsAnError)
{
	std::string data = sample(20000);
	std::string packed = compressed(data);
	// Cuts range from empty to one byte short; each must fail with a buffer error and must not end
	// quietly as if complete.
	for(std::size_t cut: { std::size_t(0), std::size_t(1), packed.size()/2, packed.size()-1 })
	{
		SCOPED_TRACE(cut);
		ScriptedStream lower(MODE_READ, packed.substr(0, cut));
		ZlibCompressed z(lower);
		EXPECT_EQ(message_of<zlib_error>([&] { read_all(z, 1000); }), "inflate: buffer error");
	}
}

TEST(ZlibCompressed, LowerWithoutDataYetDoesNotSpin)
{
	std::string data = sample(100);
	ScriptedStream lower(MODE_READ, compressed(data));
	// While starved, the lower stream returns 0 without setting eof; the layer must ask it only
	// once and must not report an end.
	lower.starved = true;
	ZlibCompressed z(lower);
	char out[200];
	EXPECT_EQ(z.read(out, 200), 0u);
	EXPECT_FALSE(z.eof());
	EXPECT_EQ(lower.reads, 1u);

	lower.starved = false;
	EXPECT_EQ(z.read(out, 200), 100u);
	EXPECT_EQ(std::string(out, 100), data);
}

TEST(ZlibCompressed, LowerSeekPushesOutEverythingWritten)
{
	std::string data = sample(50000);
	ScriptedStream lower(MODE_READ_WRITE);
	ZlibCompressed z(lower, MODE_WRITE, 1);
	z.write(data.data(), data.size());
	// The seek's flush signal must make the writer push out all buffered output; the reader below
	// then has to get all 50000 bytes with no zero read.
	lower.seek(0, FROM_CURRENT);

	ScriptedStream in(MODE_READ, lower.data);
	ZlibCompressed reader(in);
	std::string out(data.size(), '\0');
	unsigned got = 0;
	while(got<data.size())
	{
		unsigned count = reader.read(out.data()+got, data.size()-got);
		ASSERT_GT(count, 0u);
		got += count;
	}
	EXPECT_EQ(out, data);
}

TEST(ZlibCompressed, HasNoHandle)
{
	ScriptedStream lower(MODE_READ);
	ZlibCompressed z(lower);
	// The layer has no system handle of its own, so each of these throws logic_error naming the
	// method.
	EXPECT_EQ(message_of<std::logic_error>([&] { z.set_block(true); }), "ZlibCompressed::set_block");
	EXPECT_EQ(message_of<std::logic_error>([&] { z.set_inherit(true); }), "ZlibCompressed::set_inherit");
	EXPECT_EQ(message_of<std::logic_error>([&] { z.get_handle(MODE_READ); }), "ZlibCompressed::get_handle");
}
