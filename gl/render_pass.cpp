// One way of drawing an object: program, uniform values, material, textures and the side of faces drawn.
#include "gl/render_pass.h"

#include "gl/material.h"
#include "gl/program_data.h"
#include "gl/renderer.h"
#include "gl/texture.h"
#include "gl/texturing.h"

namespace Vyn::GL {

RenderPass::RenderPass() = default;

// The texture set is copied into a new one, so each copy attaches textures per unit on its own;
// the shader data, material and inline texture references are shared.
RenderPass::RenderPass(const RenderPass& other):
	shprog(other.shprog),
	shdata(other.shdata),
	uniform_slots(other.uniform_slots),
	material(other.material),
	material_slot(other.material_slot),
	texturing(other.texturing ? std::make_unique<Texturing>(*other.texturing) : nullptr),
	tex_names(other.tex_names),
	back_faces(other.back_faces),
	inline_textures(other.inline_textures)
{ }

RenderPass& RenderPass::operator=(const RenderPass& other)
{
	if(&other!=this)
	{
		// Copy-and-swap: if copying throws, this pass is left unchanged.
		RenderPass copy(other);
		std::swap(shprog, copy.shprog);
		std::swap(shdata, copy.shdata);
		std::swap(uniform_slots, copy.uniform_slots);
		std::swap(material, copy.material);
		std::swap(material_slot, copy.material_slot);
		std::swap(texturing, copy.texturing);
		std::swap(tex_names, copy.tex_names);
		std::swap(back_faces, copy.back_faces);
		std::swap(inline_textures, copy.inline_textures);
	}
	return *this;
}

// The texturing goes before the inline textures it points to.
RenderPass::~RenderPass()
{
	// Members are destroyed in reverse order of declaration, which would free the inline textures
	// while the texture set still pointed at them.
	texturing.reset();
}

void RenderPass::set_shader_program(const Program* program, const ProgramData* data)
{
	// The data is copied before anything is assigned, so a throwing copy leaves the program
	// unchanged too.
	RefPtr<ProgramData> copy(data ? new ProgramData(*data) : nullptr);
	shprog = program;
	shdata = copy;
}

const std::string& RenderPass::get_slotted_uniform_name(const std::string& slot) const
{
	static const std::string none;
	auto i = uniform_slots.find(slot);
	return i!=uniform_slots.end() ? i->second : none;
}

void RenderPass::set_material(const Material* m)
{
	RefPtr<const Material> borrowed(m);
	// The material is held through the same RefPtr member as an inline material, and keep is
	// applied because the pass does not own this one.
	borrowed.keep();
	material = borrowed;
}

void RenderPass::set_texture(unsigned unit, const Texture* texture)
{
	get_or_create_texturing().set_attachment(unit, texture);
	auto i = inline_textures.find(unit);
	// The unit's inline reference is dropped only when another texture replaced it; attaching the
	// same texture again keeps it alive.
	if(i!=inline_textures.end() && i->second.get()!=texture)
		inline_textures.erase(i);
}

int RenderPass::get_texture_index(const std::string& name) const
{
	auto i = tex_names.find(name);
	return i!=tex_names.end() ? static_cast<int>(i->second) : -1;
}

void RenderPass::apply(Renderer& renderer) const
{
	renderer.set_texturing(texturing.get());
	renderer.set_material(material.get());
	renderer.set_shader_program(shprog, shdata.get());
	renderer.set_back_faces(back_faces);
}

Texturing& RenderPass::get_or_create_texturing()
{
	// The set is created on the first texture; a pass without one hands the renderer a null set,
	// which clears its textures.
	if(!texturing)
		texturing = std::make_unique<Texturing>();
	return *texturing;
}

} // namespace Vyn::GL
