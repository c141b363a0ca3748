// Decodes its input as a PNG file with the PngLoader alone.
#include "fuzz/image_fuzz.h"
#include "graphics/png_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	VynFuzz::decode_with<Vyn::Graphics::PngLoader>(data, size);
	return 0;
}
