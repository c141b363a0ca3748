// Decodes its input through the loader registry, as textures load their images.
#include "fuzz/image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	VynFuzz::decode_image(data, size, [](Vyn::IO::Memory& stream, Vyn::Graphics::Image& image) {
		image.load_io(stream);
	});
	return 0;
}
