// A collection for the GL tests of passes and techniques: a program from the
// built-in modules and one-texel textures.
#pragma once

#include <string>

#include "datafile/builtin_source.h"
#include "datafile/collection.h"
#include "gl/program_data.h"
#include "gl/render_pass.h"
#include "gl/glsl/module_program.h"
#include "gl/material.h"
#include "gl/program.h"
#include "gl/renderer.h"
#include "gl/technique.h"
#include "gl/texture.h"
#include "gl/texture_2d.h"
#include "gl/texturing.h"

namespace Vyn::GL::Testing {

// A "texture2d" block of one texel.
inline std::string texel_block(const std::string& rgb_escaped)
{
	return "texture2d { filter NEAREST; storage RGB 1 1; raw_data \""+rgb_escaped+"\"; }";
}

/* "unlit.shader": the unlit module with its diffuse map and fog on;
"green.tex2d" and "blue.tex2d"; techniques from the texts added to files. */
class PassResources: public DataFile::Collection
{
public:
	DataFile::BuiltinSource files;

	PassResources()
	{
		add_type<Technique>().add_suffix(".tech");
		add_type<Material>().add_suffix(".mat");
		add_type<Texture2D>().add_suffix(".tex2d").add_extractor<Texture>();
		add_source(files);
		add<Program>("unlit.shader", new ModuleProgram("import unlit;\nconst bool use_diffuse_map = true;\nconst bool use_fog = true;\n"));
		add("green.tex2d", texel(0, 255, 0));
		add("blue.tex2d", texel(0, 0, 255));
	}

private:
	static Texture2D* texel(unsigned char r, unsigned char g, unsigned char b)
	{
		auto* texture = new Texture2D;
		const unsigned char rgb[3] = { r, g, b };
		try
		{
			texture->set_filter(NEAREST);
			texture->storage(RGB8, 1, 1, 1);
			texture->image(0, RGB, UNSIGNED_BYTE, rgb);
		}
		catch(...)
		{
			delete texture;
			throw;
		}
		return texture;
	}
};

// The texture a pass puts on the unit, as the renderer sees it.
inline const Texture* applied_texture(const RenderPass& pass, unsigned unit)
{
	Renderer renderer;
	pass.apply(renderer);
	const Texturing* texturing = renderer.get_state().texture_set;
	return texturing ? texturing->get_attached_texture(unit) : nullptr;
}

} // namespace Vyn::GL::Testing
