// PNG images of 8-bit samples, decoded with libpng in their stored layout.
#pragma once

#include <memory>
#include <string>
#include "graphics/registered_image_loader.h"

namespace Vyn::Graphics {

// Grey, grey with alpha, RGB, RGBA and palette images (as raw indices); no
// colour transformation is applied.
class PngLoader: public RegisteredImageLoader<PngLoader>
{
private:
	struct Private;

	std::unique_ptr<Private> priv;

public:
	// sig_bytes leading signature bytes have already been consumed from the
	// stream.  Throws std::invalid_argument "PngLoader::PngLoader" for more
	// than 8, std::runtime_error naming the libpng function that failed to
	// create its structures.
	PngLoader(IO::Seekable& stream, unsigned sig_bytes = 0);
	~PngLoader() override;

	static unsigned get_signature_size() { return 8; }
	// The PNG signature as png_sig_cmp tests it.
	static bool detect(const std::string& signature);

	// Throws bad_image_data with libpng's message for damaged or short data
	// ("premature end of file" when the stream ends, the stream's own message
	// when it throws, "image too large" beyond the image limit), and
	// unsupported_image_format "depth!=8" or "unknown color type".
	void load(Image& image) override;

private:
	// The work of load below its jump target; holds nothing that needs destroying.
	void read_image(Image& image);
};

} // namespace Vyn::Graphics
