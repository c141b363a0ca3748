// Reading a 64 MiB file through the stream classes against stdio, iostreams and zlib's own calls.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <zlib.h>
#include "io/buffered_file.h"
#include "io/memory.h"
#include "io/slice.h"
#include "io/zlib_compressed.h"

namespace {

// 64 << 20 is 67,108,864 bytes. The generator below stops at the first line that reaches this
// count, so the file ends up slightly longer than this.
constexpr std::size_t file_size = 64<<20;
// 64 << 10 is 65,536 bytes. This is the block size for every read-call benchmark, so block-wise
// results compare like for like.
constexpr unsigned block_size = 64<<10;

const std::string& text_file()
{
	// The lambda runs once, on the first call. It writes the file, and every later call returns
	// the same path without rewriting it. Nothing shown here removes the file afterwards.
	static const std::string name = [] {
		std::string path = (std::filesystem::temp_directory_path()/"vyn_streams_bench.txt").string();
		// Binary mode writes each "\n" unchanged, so the byte count on disk equals the summed
		// string sizes.
		std::ofstream out(path, std::ios::binary);
		std::string line;
		for(std::size_t written=0, i=0; written<file_size; written+=line.size(), ++i)
		{
			// The product taken modulo 1000000 gives each line a number of up to six digits, so
			// line lengths vary rather than repeat.
			line = "statement "+std::to_string(i*2654435761u%1000000)+" \"value\" 1.25;\n";
			out << line;
		}
		return path;
	}();
	return name;
}

void BM_BufferedFileGet(benchmark::State& state)
{
	for(auto _: state)
	{
		// The file is reopened in every iteration, so each timed pass includes opening and closing
		// it and starts reading from byte 0.
		Vyn::IO::BufferedFile file(text_file());
		long sum = 0;
		// get gives -1 at the end, as getc gives EOF. Summing the bytes and passing the sum to
		// DoNotOptimize keeps the loop from being optimised away.
		for(int c; (c = file.get())!=-1; )
			sum += c;
		benchmark::DoNotOptimize(sum);
	}
}

void BM_StdioGetc(benchmark::State& state)
{
	for(auto _: state)
	{
		std::FILE* file = std::fopen(text_file().c_str(), "rb");
		long sum = 0;
		for(int c; (c = std::getc(file))!=EOF; )
			sum += c;
		std::fclose(file);
		benchmark::DoNotOptimize(sum);
	}
}

void BM_BufferedFileGetline(benchmark::State& state)
{
	for(auto _: state)
	{
		Vyn::IO::BufferedFile file(text_file());
		std::string line;
		std::size_t total = 0;
		while(file.getline(line))
			total += line.size();
		benchmark::DoNotOptimize(total);
	}
}

void BM_IfstreamGetline(benchmark::State& state)
{
	for(auto _: state)
	{
		// Binary mode avoids newline translation, so both getline benchmarks see the same bytes.
		std::ifstream file(text_file(), std::ios::binary);
		std::string line;
		std::size_t total = 0;
		while(std::getline(file, line))
			total += line.size();
		benchmark::DoNotOptimize(total);
	}
}

void BM_BufferedFileBlocks(benchmark::State& state)
{
	std::vector<char> block(block_size);
	for(auto _: state)
	{
		Vyn::IO::BufferedFile file(text_file());
		std::size_t total = 0;
		// read returns the number of bytes it stored, and a result of zero ends the loop.
		while(unsigned count = file.read(block.data(), block_size))
			total += count;
		benchmark::DoNotOptimize(total);
	}
}

void BM_StdioFread(benchmark::State& state)
{
	std::vector<char> block(block_size);
	for(auto _: state)
	{
		std::FILE* file = std::fopen(text_file().c_str(), "rb");
		std::size_t total = 0;
		while(std::size_t count = std::fread(block.data(), 1, block_size, file))
			total += count;
		std::fclose(file);
		benchmark::DoNotOptimize(total);
	}
}

void BM_SliceOfBufferedFileGet(benchmark::State& state)
{
	for(auto _: state)
	{
		Vyn::IO::BufferedFile file(text_file());
		// The slice wraps the same open file, so the only difference from BM_BufferedFileGet is
		// the slice layer per byte.
		Vyn::IO::Slice slice(file, 0, file_size);
		long sum = 0;
		for(int c; (c = slice.get())!=-1; )
			sum += c;
		benchmark::DoNotOptimize(sum);
	}
}

void BM_SliceOfBufferedFileBlocks(benchmark::State& state)
{
	std::vector<char> block(block_size);
	for(auto _: state)
	{
		Vyn::IO::BufferedFile file(text_file());
		Vyn::IO::Slice slice(file, 0, file_size);
		std::size_t total = 0;
		while(unsigned count = slice.read(block.data(), block_size))
			total += count;
		benchmark::DoNotOptimize(total);
	}
}

const std::string& compressed_text()
{
	static const std::string packed = [] {
		std::ifstream in(text_file(), std::ios::binary);
		std::string data(std::istreambuf_iterator<char>(in), { });
		// Only the first 16 << 20 (16,777,216) bytes are kept. This keeps each inflate pass short
		// and matches the fixed output buffer in BM_ZlibUncompress.
		data.resize(16<<20);
		// compressBound gives the worst-case output size. compress2 then overwrites size with the
		// actual length at level 9, and the resize on the next lines trims the string to that
		// length.
		uLongf size = compressBound(data.size());
		std::string out(size, '\0');
		compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()), data.size(), 9);
		out.resize(size);
		return out;
	}();
	return packed;
}

void BM_ZlibCompressedInflate(benchmark::State& state)
{
	const std::string& packed = compressed_text();
	std::vector<char> block(block_size);
	for(auto _: state)
	{
		// A fresh Memory stream and inflater in each iteration make every pass start at the first
		// compressed byte.
		Vyn::IO::Memory memory(packed.data(), packed.size());
		Vyn::IO::ZlibCompressed z(memory);
		std::size_t total = 0;
		while(unsigned count = z.read(block.data(), block_size))
			total += count;
		benchmark::DoNotOptimize(total);
	}
}

void BM_ZlibUncompress(benchmark::State& state)
{
	const std::string& packed = compressed_text();
	// The buffer is exactly the uncompressed size, so uncompress has room for the whole output.
	std::vector<char> out(16<<20);
	for(auto _: state)
	{
		// The size is reset in each pass, because uncompress overwrites it with the number of
		// bytes it produced.
		uLongf size = out.size();
		uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()), packed.size());
		benchmark::DoNotOptimize(size);
	}
}

} // namespace

BENCHMARK(BM_BufferedFileGet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdioGetc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BufferedFileGetline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IfstreamGetline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BufferedFileBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdioFread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliceOfBufferedFileGet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliceOfBufferedFileBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCompressedInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
