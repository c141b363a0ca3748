// Decoders that turn a stream into an Image, and the registry that picks one by the leading bytes.
#pragma once

#include <memory>
#include <string>
#include <vector>
#include "graphics/image.h"
#include "io/seekable.h"

namespace Vyn::Graphics {

// One loader decodes one image.  Its constructor takes the stream and reads
// nothing from it; load does the decoding.
class ImageLoader
{
public:
	// The registration of one loader class, made by a static object before main.
	class RegisterBase
	{
	protected:
		// Appends this object to the registry and flags the registry unsorted.
		RegisterBase();

	public:
		virtual ~RegisterBase() = default;

		// How many leading bytes the class needs to recognise its format.
		virtual unsigned get_signature_size() const = 0;
		// Whether the leading bytes are in the class's format.
		virtual bool detect(const std::string& signature) const = 0;
		// A new loader over the stream, owned by the caller, or null.
		virtual ImageLoader* create(IO::Seekable& stream) const = 0;
	};

	struct Registry
	{
		std::vector<RegisterBase*> loaders;
		// Set by every registration; open_io sorts the list before its next use.
		bool unsorted = false;
	};

protected:
	// The file the loader reads when it was opened by name, else null.
	std::unique_ptr<IO::Seekable> source;

	ImageLoader() = default;

public:
	virtual ~ImageLoader();

	// Fills the image: format, width, height, stride and a new pixel buffer of
	// stride × height bytes.  Throws bad_image_data or unsupported_image_format;
	// the image may then be partly filled.
	virtual void load(Image& image) = 0;

	static Registry& get_registered_loaders();

	// A new loader for the stream, owned by the caller; the stream is rewound to
	// 0 before it returns.  Throws unsupported_image_format "no loaders" when
	// nothing is registered, and with the leading bytes read, as upper-case
	// hexadecimal pairs separated by spaces, when no loader recognises them.
	static ImageLoader* open_io(IO::Seekable& stream);
	// The same over the named file, which the loader then owns.  The message of
	// unsupported_image_format starts with the name and ": "; the file layer's
	// exceptions pass unchanged.
	static ImageLoader* open_file(const std::string& name);
};

} // namespace Vyn::Graphics
