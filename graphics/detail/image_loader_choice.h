// Choosing a loader for a stream from a registry.
#pragma once

#include "graphics/image_loader.h"

namespace Vyn::Graphics::Detail {

// ImageLoader::open_io over the given registry, which it sorts when flagged.
ImageLoader* choose_image_loader(ImageLoader::Registry& registry, IO::Seekable& stream);

} // namespace Vyn::Graphics::Detail
