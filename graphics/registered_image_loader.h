// The base of loader classes that register themselves before main.
#pragma once

#include <string>
#include "graphics/image_loader.h"

namespace Vyn::Graphics {

// T provides static get_signature_size() and detect(signature), and a
// constructor from an IO::Seekable reference.
template<typename T>
class RegisteredImageLoader: public ImageLoader
{
public:
	class Register: public RegisterBase
	{
	public:
		unsigned get_signature_size() const override { return T::get_signature_size(); }
		bool detect(const std::string& signature) const override { return T::detect(signature); }
		ImageLoader* create(IO::Seekable& stream) const override { return new T(stream); }
	};

	// One per class and process, however many translation units name it.
	static Register reg;

protected:
	RegisteredImageLoader() { static_cast<void>(&reg); }
};

template<typename T>
typename RegisteredImageLoader<T>::Register RegisteredImageLoader<T>::reg;

} // namespace Vyn::Graphics
