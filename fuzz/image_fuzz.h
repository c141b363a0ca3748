// What every image fuzz target does: decode its input from memory, accepting
// only the image exceptions, so that anything else escaping is a finding.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/bad_image_data.h"
#include "graphics/image.h"
#include "graphics/unsupported_image_format.h"
#include "io/memory.h"

namespace VynFuzz {

// decode(stream, image) loads the image from the stream.
template<typename F>
void decode_image(const std::uint8_t* data, std::size_t size, F decode)
{
	Vyn::IO::Memory stream(reinterpret_cast<const char*>(data), size);
	Vyn::Graphics::Image image;
	try
	{
		decode(stream, image);
	}
	catch(const Vyn::Graphics::bad_image_data&)
	{
	}
	catch(const Vyn::Graphics::unsupported_image_format&)
	{
	}
}

template<typename Loader>
void decode_with(const std::uint8_t* data, std::size_t size)
{
	decode_image(data, size, [](Vyn::IO::Memory& stream, Vyn::Graphics::Image& image) {
		Loader loader(stream);
		loader.load(image);
	});
}

} // namespace VynFuzz
