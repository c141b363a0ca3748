// One way of drawing an object: program, uniform values, material, textures and the side of faces drawn.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/ref_ptr.h"
#include "datafile/object_loader.h"

namespace Vyn::GL {

class Material;
class Program;
class ProgramData;
class Renderer;
class Texture;
class Texturing;

/* Copies share the shader data, the material and the textures written
inline, and hold textures per unit of their own, so that replacing a texture
in one copy leaves the others alone.  Programs, named materials and named
textures belong to the collection.  Besides its drawing state a pass carries
the names through which an inheriting technique replaces its material
(material slot), textures (texture names) and uniforms (uniform slots). */
class RenderPass
{
public:
	class Loader;
	class TextureLoader;

private:
	const Program* shprog = nullptr;
	RefPtr<ProgramData> shdata;
	std::map<std::string, std::string> uniform_slots;
	RefPtr<const Material> material;
	std::string material_slot;
	std::unique_ptr<Texturing> texturing;
	std::map<std::string, unsigned> tex_names;
	bool back_faces = false;
	// The references to the textures written inline, by unit.
	std::map<unsigned, RefPtr<const Texture>> inline_textures;

public:
	RenderPass();
	RenderPass(const RenderPass& other);
	RenderPass& operator=(const RenderPass& other);
	~RenderPass();

	/* The pass keeps a copy of the data (none for null), replacing its own
	reference; copies of the pass that shared the old data keep it. */
	void set_shader_program(const Program* program, const ProgramData* data);
	const Program* get_shader_program() const { return shprog; }
	const ProgramData* get_shader_data() const { return shdata.get(); }
	// The uniform name of the slot, or an empty string.
	const std::string& get_slotted_uniform_name(const std::string& slot) const;

	// Not owned; null clears it.
	void set_material(const Material* material);
	const Material* get_material() const { return material.get(); }
	const std::string& get_material_slot_name() const { return material_slot; }

	/* Not owned.  Throws std::out_of_range "Texturing::set_attachment" for a
	unit at or beyond the unit count, changing nothing but creating the set. */
	void set_texture(unsigned unit, const Texture* texture);
	// The unit of the texture name, or -1.
	int get_texture_index(const std::string& name) const;

	// Sets the pass's textures, material, program with data and face side on the renderer.
	void apply(Renderer& renderer) const;

private:
	Texturing& get_or_create_texturing();
};

/* Without a collection, "shader" and a named "material" throw
DataFile::no_collection for RenderPass.  "uniforms" before "shader" throws
invalid_operation "RenderPass::Loader::uniforms"; its names are checked
against the program. */
class RenderPass::Loader: public DataFile::CollectionObjectLoader<RenderPass>
{
public:
	explicit Loader(RenderPass& pass);
	Loader(RenderPass& pass, DataFile::Collection& collection);

private:
	void init();

	void shader(const std::string& name);
	void material_inline();
	void material(const std::string& name);
	void material_slot(const std::string& name);
	void back_faces(bool back);
	void texunit(unsigned unit);
	void texunit_named(unsigned unit, const std::string& name);
	void uniforms();
	void uniform_slot(const std::string& name);
};

/* The texture of one unit: a named one from the collection (no_collection
for Texturing without one) or an inline "texture2d".  At the end of the
block the chosen texture is attached to the unit; an inline one lives as long
as the loader or a reference taken with get_texture. */
class RenderPass::TextureLoader: public DataFile::CollectionObjectLoader<Texturing>
{
private:
	unsigned unit;
	RefPtr<const Texture> tex;

public:
	TextureLoader(Texturing& texturing, unsigned unit);
	TextureLoader(Texturing& texturing, unsigned unit, DataFile::Collection& collection);

	// The chosen texture, or null.
	const RefPtr<const Texture>& get_texture() const { return tex; }

private:
	void init();

	void texture(const std::string& name);
	void texture2d();

	// Throws the errors of Texturing::set_attachment.
	void finish() override;
};

} // namespace Vyn::GL
