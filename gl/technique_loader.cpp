// The data-file loaders of techniques and of their "inherit" blocks.
#include "gl/technique.h"

#include <vector>

#include "core/maputils.h"
#include "datafile/collection.h"
#include "gl/detail/block_loader.h"
#include "gl/material.h"
#include "gl/program_data.h"
#include "gl/program_data_given_value.h"
#include "gl/texture.h"

namespace Vyn::GL {

/* The values of an inherit block's "uniforms", kept as given for the passes
to convert; each is refused at its statement when it does not fit the
program of a pass that slots its name. */
class Technique::UniformsLoader: public ProgramData::Loader
{
private:
	const Technique& technique;

public:
	UniformsLoader(ProgramData& data, const Technique& technique);

private:
	void store(const std::string& name, const ProgramData::GivenValue& value) override;
};

Technique::UniformsLoader::UniformsLoader(ProgramData& data, const Technique& technique_):
	ProgramData::Loader(data),
	technique(technique_)
{ }

void Technique::UniformsLoader::store(const std::string& name, const ProgramData::GivenValue& value)
{
	for(const auto& entry: technique.passes)
		if(const Program::UniformInfo* declaration = find_slot_declaration(entry.second, name))
			value.check(entry.second.get_slotted_uniform_name(name), *declaration);
	obj.uniform(name, value);
}

Technique::Loader::Loader(Technique& technique):
	CollectionObjectLoader<Technique>(technique)
{
	init();
}

Technique::Loader::Loader(Technique& technique, DataFile::Collection& collection):
	CollectionObjectLoader<Technique>(technique, collection)
{
	init();
}

void Technique::Loader::init()
{
	add("inherit", &Loader::inherit);
	add("pass", &Loader::pass);
}

void Technique::Loader::inherit(const std::string& name)
{
	DataFile::Collection& collection = get_collection();
	obj.passes = collection.get<Technique>(name).passes;
	InheritLoader loader(obj, collection);
	load_sub_with(loader);
}

void Technique::Loader::pass(const std::string& name)
{
	RenderPass loaded;
	Detail::load_block<RenderPass::Loader>(*this, coll, loaded);
	map_insert_new(obj.passes, Tag(name), loaded);
}


Technique::InheritLoader::InheritLoader(Technique& technique, DataFile::Collection& collection):
	CollectionObjectLoader<Technique>(technique, collection)
{
	add("material", &InheritLoader::material);
	add("texture", &InheritLoader::texture);
	add("uniforms", &InheritLoader::uniforms);
}

/* A name that is no material slot names a pass: its material is replaced
wherever it is used, or given to the pass when it has none. */
void Technique::InheritLoader::material(const std::string& name, const std::string& material_name)
{
	const Material& replacement = get_collection().get<Material>(material_name);
	if(obj.replace_material(name, &replacement))
		return;

	RenderPass& named = map_lookup(obj.passes, Tag(name));
	const Material* old = named.get_material();
	if(!old)
	{
		named.set_material(&replacement);
		return;
	}

	// Gathered first: the old material goes with its last reference.
	std::vector<RenderPass*> users;
	for(auto& entry: obj.passes)
		if(entry.second.get_material()==old)
			users.push_back(&entry.second);
	for(RenderPass* pass: users)
		pass->set_material(&replacement);
}

void Technique::InheritLoader::texture(const std::string& name, const std::string& texture_name)
{
	if(!obj.replace_texture(name, &get_collection().get<Texture>(texture_name)))
		throw key_error(name);
}

void Technique::InheritLoader::uniforms()
{
	ProgramData data;
	UniformsLoader loader(data, obj);
	load_sub_with(loader);
	obj.replace_uniforms(data);
}

} // namespace Vyn::GL
