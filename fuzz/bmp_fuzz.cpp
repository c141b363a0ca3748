// Decodes its input as a bitmap file with the BmpLoader alone.
#include "fuzz/image_fuzz.h"
#include "graphics/bmp_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	VynFuzz::decode_with<Vyn::Graphics::BmpLoader>(data, size);
	return 0;
}
