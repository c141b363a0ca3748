// UTF-8 decoding and encoding of 16 MiB of mixed text, against glibc's iconv on the same bytes;
// output buffers are allocated and touched before timing, so that page faults do not dominate.
#include <iconv.h>
#include <stdexcept>
#include <string>
#include <benchmark/benchmark.h>
#include "strings/codec/utf8.h"

using namespace Vyn::StringCodec;

namespace {

// 16 << 20 is 16,777,216 bytes, a lower bound on the text size, since whole samples are appended
// until it is reached.
constexpr std::size_t TEXT_SIZE = 16 << 20;

// Mostly ASCII with Latin letters, kana, kanji and an emoji mixed in.
const std::string& mixed_text()
{
	// Built once on the first call, so every benchmark works on the very same bytes and the
	// building stays out of all timings.
	static const std::string text = []{
		const std::string sample = "The quick brown fox jumps over the lazy dog. Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
			"e, \xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x98\x80\n";
		std::string result;
		// The last append can pass TEXT_SIZE by up to one sample less a byte, so reserving that
		// extra avoids any reallocation while filling.
		result.reserve(TEXT_SIZE + sample.size());
		while(result.size() < TEXT_SIZE)
			result += sample;
		return result;
	}();
	return text;
}

const CodePointString& mixed_code_points()
{
	// Decoded once with ERRORS_THROW, so malformed text would throw here rather than inside a
	// timed loop; both encode benchmarks start from these code points.
	static const CodePointString cps = Utf8::Decoder(ERRORS_THROW).decode(mixed_text());
	return cps;
}

class Iconv
{
private:
	iconv_t handle;

public:
	Iconv(const char* to, const char* from): handle(iconv_open(to, from))
	{
		// iconv_open reports failure by returning (iconv_t)-1, not a null handle.
		if(handle == reinterpret_cast<iconv_t>(-1))
			throw std::runtime_error("iconv_open");
	}
	~Iconv() { iconv_close(handle); }

	std::size_t convert(const char* in, std::size_t in_size, char* out, std::size_t out_size)
	{
		// Passing all null pointers resets the conversion state, so each call starts from the
		// initial shift state whatever the previous call left behind.
		iconv(handle, nullptr, nullptr, nullptr, nullptr);
		// POSIX iconv takes the input as char** even though it only reads it, hence the
		// const_cast.
		char* in_ptr = const_cast<char*>(in);
		char* out_ptr = out;
		// iconv advances both pointers and lowers both sizes as it converts, and returns
		// (size_t)-1 on any error, including an output buffer that is too small.
		if(iconv(handle, &in_ptr, &in_size, &out_ptr, &out_size) == static_cast<std::size_t>(-1))
			throw std::runtime_error("iconv");
		// The bytes written are how far the output pointer moved.
		return out_ptr - out;
	}
};

void set_bytes(benchmark::State& state)
{
	// Every benchmark, encoders included, reports the UTF-8 byte count of the text, so throughputs
	// compare per byte of text.
	state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * mixed_text().size());
}

void BM_Utf8Decode(benchmark::State& state)
{
	const std::string& text = mixed_text();
	// Each code point takes at least one UTF-8 byte, so the text's byte count is the most code
	// points it can decode to; filling the buffer now touches its memory before timing.
	CodePointString cps(text.size(), 0);
	for(auto _: state)
	{
		cps.clear();
		Utf8::Decoder(ERRORS_THROW).decode(text, cps);
		benchmark::DoNotOptimize(cps.data());
	}
	set_bytes(state);
}
BENCHMARK(BM_Utf8Decode)->Unit(benchmark::kMillisecond);

void BM_IconvUtf8Decode(benchmark::State& state)
{
	const std::string& text = mixed_text();
	Iconv converter("UTF-32LE", "UTF-8");
	CodePointString cps(text.size(), 0);
	for(auto _: state)
	{
		std::size_t written = converter.convert(text.data(), text.size(),
			reinterpret_cast<char*>(cps.data()), cps.size() * sizeof(CodePoint));
		benchmark::DoNotOptimize(written);
		benchmark::DoNotOptimize(cps.data());
	}
	set_bytes(state);
}
BENCHMARK(BM_IconvUtf8Decode)->Unit(benchmark::kMillisecond);

void BM_Utf8Encode(benchmark::State& state)
{
	const CodePointString& cps = mixed_code_points();
	// Re-encoding the decoded text gives back exactly as many bytes as the original, so this size
	// fits the whole output.
	std::string bytes(mixed_text().size(), '\0');
	for(auto _: state)
	{
		bytes.clear();
		Utf8::Encoder(ERRORS_THROW).encode(cps, bytes);
		benchmark::DoNotOptimize(bytes.data());
	}
	set_bytes(state);
}
BENCHMARK(BM_Utf8Encode)->Unit(benchmark::kMillisecond);

void BM_IconvUtf8Encode(benchmark::State& state)
{
	const CodePointString& cps = mixed_code_points();
	Iconv converter("UTF-8", "UTF-32LE");
	std::string bytes(mixed_text().size(), '\0');
	for(auto _: state)
	{
		std::size_t written = converter.convert(reinterpret_cast<const char*>(cps.data()),
			cps.size() * sizeof(CodePoint), bytes.data(), bytes.size());
		benchmark::DoNotOptimize(written);
		benchmark::DoNotOptimize(bytes.data());
	}
	set_bytes(state);
}
BENCHMARK(BM_IconvUtf8Encode)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
