/*
 * Builds the demo's resource collection. Texture defaults are set first, then one source is
 * chosen: the "data" directory, whose definition files are loaded at once, or else the pack file.
 * The font and technique for on-screen text are looked up by name and kept as pointers, and their
 * getters throw until that has been done.
 */
#include "demoscene/resources.h"

#include <list>
#include <stdexcept>

#include "datafile/load.h"
#include "fs/dir.h"
#include "fs/stat.h"
#include "gl/extensions.h"
#include "gl/font.h"
#include "gl/technique.h"

namespace Vyn::DemoScene {

namespace {

constexpr float ui_anisotropy = 8.0f;

}

Resources::Resources(const std::string& pack_name)
{
	// Without the extension, 1 is used, which means no anisotropic filtering.
	set_default_anisotropy(GL::EXT_texture_filter_anisotropic ? ui_anisotropy : 1.0f);
	set_images_srgb(true);

	const FS::Path data_dir("data");
	if(FS::exists(data_dir))
	{
		dir_source.add_directory(data_dir, true);
		add_source(dir_source);
		// Sorted so that the load order depends on the names and not on the order the directory
		// lists them in.
		std::list<std::string> definitions = FS::list_filtered(data_dir, "\\.qzr$");
		definitions.sort();
		for(const std::string& name: definitions)
			DataFile::load<DataFile::Collection, DataFile::Collection::Loader>(*this, "data/"+name);
	}
	else
	{
		pack_source.add_pack_file(pack_name);
		add_source(pack_source);
	}
}

void Resources::set_ui_resources(const std::string& font_name, const std::string& technique_name)
{
	// Both lookups happen before either pointer is assigned, so a missing technique leaves the
	// font unchanged too.
	GL::Font& font = get<GL::Font>(font_name);
	GL::Technique& technique = get<GL::Technique>(technique_name);
	ui_font = &font;
	ui_text_technique = &technique;
}

GL::Font& Resources::get_ui_font() const
{
	if(!ui_font)
		throw std::runtime_error("no ui font");
	return *ui_font;
}

GL::Technique& Resources::get_ui_text_technique() const
{
	if(!ui_text_technique)
		throw std::runtime_error("no ui text technique");
	return *ui_text_technique;
}

} // namespace Vyn::DemoScene
