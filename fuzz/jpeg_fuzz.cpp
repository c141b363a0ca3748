// Decodes its input as a JPEG file with the JpegLoader alone.
#include "fuzz/image_fuzz.h"
#include "graphics/jpeg_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	VynFuzz::decode_with<Vyn::Graphics::JpegLoader>(data, size);
	return 0;
}
