// What a collection tells the loaders of its textures and materials.
#pragma once

namespace Vyn::GL {

/* The collections that carry such settings derive from this as well; the
loaders find it by a cast of the collection they were given. */
class ImageSettings
{
public:
	virtual ~ImageSettings() = default;

	// Whether images loaded into textures are stored in sRGB formats.
	virtual bool get_images_srgb() const = 0;
};

} // namespace Vyn::GL
