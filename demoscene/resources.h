// The resource collection of a demo: the "data" directory while developing,
// the pack file in a release, and the font and technique of on-screen text.
#pragma once

#include <string>

#include "datafile/directory_source.h"
#include "datafile/pack_source.h"
#include "gl/resources.h"

namespace Vyn {

namespace GL {
class Font;
class Technique;
}

namespace DemoScene {

class Resources: public GL::Resources
{
private:
	DataFile::DirectorySource dir_source;
	DataFile::PackSource pack_source;
	// Items of the collection.
	GL::Font* ui_font = nullptr;
	GL::Technique* ui_text_technique = nullptr;

public:
	/* With a "data" directory in the working directory its files are the
	source and its ".qzr" files are loaded at once, in name order; without
	one the pack file is the source.  Textures made from images are sRGB and
	filtered anisotropically (8) when the context can.  The data-file errors
	of the ".qzr" files and the errors of opening or reading the pack leave
	unchanged. */
	explicit Resources(const std::string& pack_name);

	// Throws key_error, changing nothing, when an item cannot be found.
	void set_ui_resources(const std::string& font_name, const std::string& technique_name);

	// std::runtime_error "no ui font" before set_ui_resources.
	GL::Font& get_ui_font() const;
	// std::runtime_error "no ui text technique" before set_ui_resources.
	GL::Technique& get_ui_text_technique() const;
};

} // namespace DemoScene
} // namespace Vyn
