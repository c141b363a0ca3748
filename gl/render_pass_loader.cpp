// The data-file loaders of render passes and of their texture units.
#include "gl/render_pass.h"

#include "datafile/collection.h"
#include "gl/detail/block_loader.h"
#include "gl/invalid_operation.h"
#include "gl/material.h"
#include "gl/program.h"
#include "gl/program_data.h"
#include "gl/texture_2d.h"
#include "gl/texturing.h"

namespace Vyn::GL {

RenderPass::Loader::Loader(RenderPass& pass):
	CollectionObjectLoader<RenderPass>(pass)
{
	init();
}

RenderPass::Loader::Loader(RenderPass& pass, DataFile::Collection& collection):
	CollectionObjectLoader<RenderPass>(pass, collection)
{
	init();
}

void RenderPass::Loader::init()
{
	// "material" and "texunit" are each added twice, as a block form and a named form, and the
	// statement's arguments tell them apart.
	add("shader", &Loader::shader);
	add("material", &Loader::material_inline);
	add("material", &Loader::material);
	add("material_slot", &Loader::material_slot);
	add("back_faces", &Loader::back_faces);
	add("texunit", &Loader::texunit);
	add("texunit", &Loader::texunit_named);
	add("uniforms", &Loader::uniforms);
	add("uniform_slot", &Loader::uniform_slot);
}

void RenderPass::Loader::shader(const std::string& name)
{
	// The program belongs to the collection, and only its address is stored.
	obj.shprog = &get_collection().get<Program>(name);
}

void RenderPass::Loader::material_inline()
{
	auto* loaded = new Material;
	// The owner takes the material before loading, so a throwing block frees it and leaves the
	// pass's material as it was.
	RefPtr<const Material> owner(loaded);
	Detail::load_block<Material::Loader>(*this, coll, *loaded);
	obj.material = owner;
}

void RenderPass::Loader::material(const std::string& name)
{
	obj.set_material(&get_collection().get<Material>(name));
}

void RenderPass::Loader::material_slot(const std::string& name)
{
	obj.material_slot = name;
}

void RenderPass::Loader::back_faces(bool back)
{
	obj.back_faces = back;
}

void RenderPass::Loader::texunit(unsigned unit)
{
	// The set is created if absent, and the loader attaches its texture at the end of the block.
	// Whatever texture it chose, named or inline, is recorded for the unit, which keeps an inline
	// one alive after the loader is gone.
	auto loader = Detail::load_block<TextureLoader>(*this, coll, obj.get_or_create_texturing(), unit);
	if(loader->get_texture())
		obj.inline_textures[unit] = loader->get_texture();
}

void RenderPass::Loader::texunit_named(unsigned unit, const std::string& name)
{
	texunit(unit);
	// The name is recorded only after the block loads; a name given twice keeps the last unit.
	obj.tex_names[name] = unit;
}

void RenderPass::Loader::uniforms()
{
	if(!obj.shprog)
		throw invalid_operation("RenderPass::Loader::uniforms");

	// The data is built for the program, which checks its uniform names. The pass's earlier data
	// is replaced rather than changed, so copies sharing it keep it.
	RefPtr<ProgramData> loaded(new ProgramData(obj.shprog));
	ProgramData::Loader loader(*loaded);
	load_sub_with(loader);
	obj.shdata = loaded;
}

void RenderPass::Loader::uniform_slot(const std::string& name)
{
	obj.uniform_slots[name] = name;
}


RenderPass::TextureLoader::TextureLoader(Texturing& texturing, unsigned u):
	CollectionObjectLoader<Texturing>(texturing),
	unit(u)
{
	init();
}

RenderPass::TextureLoader::TextureLoader(Texturing& texturing, unsigned u, DataFile::Collection& collection):
	CollectionObjectLoader<Texturing>(texturing, collection),
	unit(u)
{
	init();
}

void RenderPass::TextureLoader::init()
{
	add("texture", &TextureLoader::texture);
	add("texture2d", &TextureLoader::texture2d);
}

void RenderPass::TextureLoader::texture(const std::string& name)
{
	RefPtr<const Texture> named(&get_collection().get<Texture>(name));
	// The named texture stays the collection's; only an inline one is owned through tex.
	named.keep();
	tex = named;
}

void RenderPass::TextureLoader::texture2d()
{
	auto* loaded = new Texture2D;
	RefPtr<const Texture> owner(loaded);
	Detail::load_block<Texture2D::Loader>(*this, coll, *loaded);
	tex = owner;
}

void RenderPass::TextureLoader::finish()
{
	// A block that chose no texture leaves the unit's attachment as it was.
	if(tex)
		obj.set_attachment(unit, tex.get());
}

} // namespace Vyn::GL
