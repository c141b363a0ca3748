// Uncompressed Windows bitmaps of 8, 24 and 32 bits per pixel, read by our own parser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include "graphics/registered_image_loader.h"

namespace Vyn::Graphics {

// Pixel bytes are copied as stored, rows with their padding: 24 bits give BGR,
// 32 bits BGRX and 8 bits COLOR_INDEX without the palette.
class BmpLoader: public RegisteredImageLoader<BmpLoader>
{
private:
	IO::Seekable& stream;
	// Leading file-header bytes the caller has already consumed.
	unsigned sig_bytes;

public:
	// Throws std::invalid_argument "BmpLoader::BmpLoader" for more than 10
	// consumed bytes: the pixel-data offset at byte 10 must still be read.
	BmpLoader(IO::Seekable& stream, unsigned sig_bytes = 0);

	static unsigned get_signature_size() { return 2; }
	// True for data starting with "BM".
	static bool detect(const std::string& signature);

	// Throws bad_image_data for a short stream ("premature end of file"), a
	// damaged header or a size beyond the image limit, and
	// unsupported_image_format for compression or other pixel depths.
	void load(Image& image) override;

private:
	// Throws bad_image_data "premature end of file" when fewer bytes arrive.
	void read_exact(void* data, std::size_t count);
	// Reads and drops count bytes, with the same failure.
	void skip(std::uint32_t count);
};

} // namespace Vyn::Graphics
