// The GL resource collection: here only its setting for images loaded into textures.
#pragma once

#include "datafile/collection.h"

namespace Vyn {
namespace GL {

class Resources: public virtual DataFile::Collection
{
private:
	bool srgb_convert_images = false;

public:
	// Whether images loaded into textures are stored in sRGB formats.
	void set_images_srgb(bool srgb) { srgb_convert_images = srgb; }
	bool get_images_srgb() const { return srgb_convert_images; }
};

} // namespace GL
} // namespace Vyn
