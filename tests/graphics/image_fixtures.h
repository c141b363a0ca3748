// Fixture files, streams over bytes and expectations shared by the image tests.
#pragma once

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <gtest/gtest.h>
#include "graphics/image.h"
#include "io/memory.h"

namespace Vyn::Graphics::Test {

inline std::string fixture_path(const std::string& name)
{
	return std::string(VYN_TEST_DATA_DIR)+"/"+name;
}

inline std::string read_fixture(const std::string& name)
{
	std::ifstream in(fixture_path(name), std::ios::binary);
	if(!in)
		throw std::runtime_error("missing fixture "+name);
	return std::string(std::istreambuf_iterator<char>(in), { });
}

// Delivers the first good_bytes of its data, then throws from read.
class FailingStream: public IO::Memory
{
public:
	FailingStream(const std::string& data, std::size_t good_bytes):
		IO::Memory(data.data(), data.size()),
		left(good_bytes)
	{ }

	unsigned read(char* data, unsigned size) override
	{
		if(!left)
			throw std::runtime_error("disk unplugged");
		unsigned count = IO::Memory::read(data, std::min<std::size_t>(size, left));
		left -= count;
		return count;
	}

private:
	std::size_t left;
};

// The message of the E that action throws, or "(no failure)".
template<typename E, typename F>
std::string failure_message(F action)
{
	try
	{
		action();
	}
	catch(const E& error)
	{
		return error.what();
	}
	return "(no failure)";
}

// Decodes with one loader class after the first sig_bytes have been read.
template<typename Loader, typename... SigBytes>
Image load_with(IO::Seekable& stream, SigBytes... sig_bytes)
{
	Loader loader(stream, sig_bytes...);
	Image image;
	loader.load(image);
	return image;
}

inline Image decode(const std::string& bytes)
{
	IO::Memory stream(bytes.data(), bytes.size());
	Image image;
	image.load_io(stream);
	return image;
}

inline std::string image_row(const Image& image, unsigned row)
{
	return std::string(reinterpret_cast<const char*>(image.data.get())+std::size_t(row)*image.stride, image.stride);
}

// The rows the fixture script writes: byte i of file row r holds r × stride + i + 1.
inline std::string counting_row(unsigned file_row, unsigned stride)
{
	std::string row;
	for(unsigned i=0; i<stride; ++i)
		row += static_cast<char>(file_row*stride+i+1);
	return row;
}

} // namespace Vyn::Graphics::Test
