// The named store of every rendering resource, with the creators that make
// meshes, image textures and shader programs straight from their files.
#pragma once

#include <string>

#include "datafile/collection.h"
#include "gl/image_settings.h"
#include "gl/texture_filter.h"

namespace Vyn {
namespace GL {

class Mesh;
class Program;
class ResourceManager;
class Texture2D;

/* The item types of every rendering class, recognised by keyword and file
suffix, and the built-in shading-language modules as the first source, so
that they win over data files of the same name.  The settings below apply to
items created after they change; none of them is checked when it is set. */
class Resources: public virtual DataFile::Collection, public ImageSettings
{
private:
	TextureFilter default_tex_filter;
	float default_tex_anisotropy = 1.0f;
	bool srgb_convert_images = false;
	// Not owned.
	ResourceManager* resource_manager = nullptr;

public:
	/* Reads the GL context's extensions once (there must be a current
	context): LINEAR_MIPMAP_LINEAR as the default filter when textures can
	generate mipmaps, else LINEAR. */
	Resources();
	// Destroys the items; the GL context must still exist.
	virtual ~Resources();

	// The minification filter of textures made from image files.
	void set_default_texture_filter(TextureFilter filter) { default_tex_filter = filter; }
	/* Below 1 every later texture from an image file fails with
	std::invalid_argument "Texture::set_max_anisotropy"; above 1 it needs
	anisotropic filtering from the context. */
	void set_default_anisotropy(float anisotropy) { default_tex_anisotropy = anisotropy; }
	// Whether images loaded into textures are stored in sRGB formats.
	void set_images_srgb(bool srgb) { srgb_convert_images = srgb; }
	// Null: meshes and image textures are loaded at once.
	void set_resource_manager(ResourceManager* manager) { resource_manager = manager; }

	TextureFilter get_default_texture_filter() const { return default_tex_filter; }
	float get_default_anisotropy() const { return default_tex_anisotropy; }
	bool get_images_srgb() const override { return srgb_convert_images; }
	ResourceManager* get_resource_manager() const { return resource_manager; }

	/* The creators: a new item owned by the caller, or null when no source has
	the file (and for the names left to the data-file loaders: meshes without
	a manager, ".tex2d" textures, ".shader" programs).  Errors of decoding,
	compiling, importing ("module %s not found") and linking leave unchanged;
	the half-made item is deleted and the file closed. */
	// An empty mesh handed to the manager, which reads the file later.
	Mesh* create_mesh(const std::string& name);
	// Decoded and uploaded at once, or left to the manager.
	Texture2D* create_texture2d(const std::string& name);
	// The file compiled as a module, its imports found through this collection.
	Program* create_program(const std::string& name);

private:
	void apply_texture_defaults(Texture2D& texture) const;
};

} // namespace GL
} // namespace Vyn
