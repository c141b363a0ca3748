// The loader registry and opening loaders on streams and files.
#include "graphics/image_loader.h"

#include "graphics/bmp_loader.h"
#include "graphics/detail/image_loader_choice.h"
#include "graphics/jpeg_loader.h"
#include "graphics/png_loader.h"
#include "graphics/unsupported_image_format.h"
#include "io/buffered_file.h"
#include "strings/format.h"

namespace Vyn::Graphics {

namespace {

// Naming the built-in registrations here makes every program that opens images
// link the loaders, which a static library would otherwise leave out.
[[maybe_unused]] const ImageLoader::RegisterBase* const builtin_loaders[] = {
	&RegisteredImageLoader<BmpLoader>::reg,
	&RegisteredImageLoader<PngLoader>::reg,
	&RegisteredImageLoader<JpegLoader>::reg
};

} // namespace

ImageLoader::RegisterBase::RegisterBase()
{
	Registry& registry = get_registered_loaders();
	registry.loaders.push_back(this);
	registry.unsorted = true;
}

ImageLoader::~ImageLoader() = default;

ImageLoader::Registry& ImageLoader::get_registered_loaders()
{
	static Registry registry;
	return registry;
}

ImageLoader* ImageLoader::open_io(IO::Seekable& stream)
{
	return Detail::choose_image_loader(get_registered_loaders(), stream);
}

ImageLoader* ImageLoader::open_file(const std::string& name)
{
	auto file = std::make_unique<IO::BufferedFile>(name, IO::MODE_READ);
	std::unique_ptr<ImageLoader> loader;
	try
	{
		loader.reset(open_io(*file));
	}
	catch(const unsupported_image_format& error)
	{
		throw unsupported_image_format(format("%s: %s", name, error.what()));
	}
	loader->source = std::move(file);
	return loader.release();
}

} // namespace Vyn::Graphics
