/*
 * Registers each rendering item type with its keyword and file suffixes, then adds the built-in
 * library as a source. Three types get creators that build an item from a raw file: a mesh is
 * handed empty to the resource manager, a 2D image texture is either handed to the manager or
 * decoded and uploaded at once, and a program is compiled and linked on the spot. The texture
 * settings are applied when a texture is created, and the sRGB setting is used only when the image
 * is decoded at once. The unique_ptr holders delete a half-made item if a later step throws.
 */
#include "gl/resources.h"

#include <memory>

#include "fs/path.h"
#include "gl/animation/animation.h"
#include "gl/animation/armature.h"
#include "gl/animation/key_frame.h"
#include "gl/animation/pose.h"
#include "gl/builtin_library.h"
#include "gl/camera.h"
#include "gl/font.h"
#include "gl/glsl/program_compiler.h"
#include "gl/lighting.h"
#include "gl/material.h"
#include "gl/mesh.h"
#include "gl/program.h"
#include "gl/resource_manager.h"
#include "gl/texture_1d.h"
#include "gl/texture_2d.h"
#include "gl/texture_2d_array.h"
#include "gl/texture_3d.h"
#include "gl/texture_cube.h"
#include "graphics/image.h"
#include "io/seekable.h"

namespace Vyn {
namespace GL {

// The filter is chosen from the context once, here; set_default_texture_filter can replace it
// later.
Resources::Resources():
	default_tex_filter(Texture::can_generate_mipmap() ? LINEAR_MIPMAP_LINEAR : LINEAR)
{
	add_type<Animation>().add_suffix(".anim").set_keyword("animation");
	add_type<Armature>().add_suffix(".arma").set_keyword("armature");
	add_type<Camera>().set_keyword("camera");
	add_type<Font>().set_keyword("font");
	add_type<KeyFrame>().add_suffix(".kframe").set_keyword("keyframe");
	add_type<Lighting>().add_suffix(".lightn").set_keyword("lighting");
	add_type<Material>().add_suffix(".mat").set_keyword("material");
	add_type<Mesh>().set_keyword("mesh").set_creator(&Resources::create_mesh);
	add_type<Pose>().set_keyword("pose");
	add_type<Program>().set_keyword("shader").add_suffix(".glsl").set_creator(&Resources::create_program);
	add_type<Texture1D>().add_extractor<Texture>().add_suffix(".tex1d").set_keyword("texture1d");
	add_type<Texture2D>().add_extractor<Texture>().add_suffix(".tex2d").add_suffix(".png").add_suffix(".jpg")
		.set_keyword("texture2d").set_creator(&Resources::create_texture2d);
	add_type<Texture3D>().add_extractor<Texture>().add_suffix(".tex3d").set_keyword("texture3d");
	add_type<TextureCube>().add_extractor<Texture>().add_suffix(".texcb").set_keyword("texture_cube");
	add_type<Texture2DArray>().add_extractor<Texture>().add_suffix(".tex2da").set_keyword("texture2d_array");

	add_source(get_builtin_library());
}

Resources::~Resources() = default;

Mesh* Resources::create_mesh(const std::string& name)
{
	// Without a manager the creator returns null, leaving the mesh to the data-file loader.
	if(!resource_manager)
		return nullptr;

	// The file is opened only to check that a source has it, and it is closed on return; the
	// manager reads it later through the location set below.
	std::unique_ptr<IO::Seekable> file(open_raw(name));
	if(!file)
		return nullptr;

	auto mesh = std::make_unique<Mesh>(resource_manager);
	resource_manager->set_location(mesh.get(), *this, name);
	return mesh.release();
}

Texture2D* Resources::create_texture2d(const std::string& name)
{
	// ".tex2d" names are data-file descriptions left to their loader, while ".png" and ".jpg"
	// files are decoded here.
	if(FS::extension(name)==".tex2d")
		return nullptr;

	std::unique_ptr<IO::Seekable> file(open_raw(name));
	if(!file)
		return nullptr;

	Graphics::Image image;
	// The image is decoded only when nothing will load it later.
	if(!resource_manager)
		image.load_io(*file);

	auto texture = std::make_unique<Texture2D>(resource_manager);
	apply_texture_defaults(*texture);
	if(resource_manager)
		resource_manager->set_location(texture.get(), *this, name);
	else
		texture->image(image, srgb_convert_images);
	return texture.release();
}

void Resources::apply_texture_defaults(Texture2D& texture) const
{
	// A mipmapped filter is used only for minification; GL accepts only NEAREST or LINEAR for
	// magnification, so LINEAR_MIPMAP_LINEAR gives mag LINEAR, min LINEAR_MIPMAP_LINEAR and mipmap
	// generation on.
	if(is_mipmapped(default_tex_filter))
	{
		texture.set_generate_mipmap(true);
		texture.set_mag_filter(LINEAR);
	}
	else
		texture.set_mag_filter(default_tex_filter);
	texture.set_min_filter(default_tex_filter);
	texture.set_max_anisotropy(default_tex_anisotropy);
}

Program* Resources::create_program(const std::string& name)
{
	// ".shader" names are left to the data-file loader, while other names, such as ".glsl" files,
	// are compiled here as source.
	if(FS::extension(name)==".shader")
		return nullptr;

	std::unique_ptr<IO::Seekable> file(open_raw(name));
	if(!file)
		return nullptr;

	ProgramCompiler compiler;
	// The collection is passed along so that the module's imports are looked up through the same
	// sources.
	compiler.compile(*file, this, name);
	auto program = std::make_unique<Program>();
	compiler.add_shaders(*program);
	program->link();
	return program.release();
}

} // namespace GL
} // namespace Vyn
