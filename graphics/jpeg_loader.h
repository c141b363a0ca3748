// JPEG images decoded with libjpeg, always into 8-bit RGB.
#pragma once

#include <memory>
#include <string>
#include "graphics/registered_image_loader.h"

namespace Vyn::Graphics {

class JpegLoader: public RegisteredImageLoader<JpegLoader>
{
private:
	struct Private;

	std::unique_ptr<Private> priv;

public:
	// Throws std::runtime_error "error creating jpeg decompressor: " with
	// libjpeg's message when the decompressor cannot be made.
	explicit JpegLoader(IO::Seekable& stream);
	~JpegLoader() override;

	static unsigned get_signature_size() { return 3; }
	// True for data starting with FF D8 FF.
	static bool detect(const std::string& signature);

	// Throws bad_image_data with libjpeg's message for damaged or short data
	// (the stream's own message when it throws, "image too large" beyond the
	// image limit); unsupported_image_format "CMYK color space not supported"
	// for a CMYK image, the same with "YCCK" for a YCCK one.
	void load(Image& image) override;

private:
	// The work of load below its jump target; holds nothing that needs destroying.
	void read_image(Image& image);
};

} // namespace Vyn::Graphics
