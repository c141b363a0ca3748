// Recognising a stream's format by its leading bytes.
#include "graphics/detail/image_loader_choice.h"

#include <algorithm>
#include "io/read_fully.h"
#include "graphics/unsupported_image_format.h"
#include "io/seekable.h"
#include "strings/format.h"

namespace Vyn::Graphics::Detail {

namespace {

void sort_once(ImageLoader::Registry& registry)
{
	if(!registry.unsorted)
		return;
	registry.unsorted = false;
	// Stable, so that classes of equal signature size keep their registration order.
	std::stable_sort(registry.loaders.begin(), registry.loaders.end(),
		[](const ImageLoader::RegisterBase* a, const ImageLoader::RegisterBase* b) {
			return a->get_signature_size()<b->get_signature_size();
		});
}

std::string hex_bytes(const std::string& bytes)
{
	std::string text;
	for(char byte: bytes)
	{
		if(!text.empty())
			text += ' ';
		text += format("%02X", static_cast<unsigned char>(byte));
	}
	return text;
}

} // namespace

ImageLoader* choose_image_loader(ImageLoader::Registry& registry, IO::Seekable& stream)
{
	if(registry.loaders.empty())
		throw unsupported_image_format("no loaders");
	sort_once(registry);

	// Shorter data is offered padded with zero bytes to the largest signature.
	std::string signature(registry.loaders.back()->get_signature_size(), '\0');
	std::size_t count = IO::read_fully(stream, signature.data(), signature.size());

	std::unique_ptr<ImageLoader> loader;
	for(const ImageLoader::RegisterBase* entry: registry.loaders)
		if(entry->detect(signature))
		{
			loader.reset(entry->create(stream));
			if(loader)
				break;
		}

	// Loaders read nothing when they are made, so decoding starts at byte 0.
	stream.seek(0, IO::FROM_BEGIN);
	if(!loader)
		throw unsupported_image_format(hex_bytes(signature.substr(0, count)));
	return loader.release();
}

} // namespace Vyn::Graphics::Detail
