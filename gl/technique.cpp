// How an object is drawn in each kind of pass: render passes by tag.
#include "gl/technique.h"

#include <memory>
#include <vector>

#include "core/maputils.h"
#include "gl/program_data.h"
#include "gl/program_data_given_value.h"

namespace Vyn::GL {

namespace {

// The data a pass's replaced uniforms start from.
std::unique_ptr<ProgramData> copy_shader_data(const RenderPass& pass)
{
	// A pass with data gets a copy of it, so its other values are kept under the replaced ones.
	if(const ProgramData* data = pass.get_shader_data())
		return std::make_unique<ProgramData>(*data);
	// Without data, the new set starts empty and tied to the pass's program, which may be null.
	return std::make_unique<ProgramData>(pass.get_shader_program());
}

// A loaded value converted for the declaration it meets; any other value, or
// one with no declaration known yet, as it is.
Uniform* fitted_value(const std::string& name, const Uniform& value, const Program::UniformInfo* declaration)
{
	// Only values kept as given, as the uniforms block stores them, are converted; a uniform of
	// any other kind is cloned unchanged.
	const auto* given = dynamic_cast<const ProgramData::GivenValue*>(&value);
	if(given && declaration)
		return given->conform(name, *declaration);
	return value.clone();
}

} // namespace

RenderPass& Technique::add_pass(const Tag& tag)
{
	return map_insert_new(passes, tag, RenderPass())->second;
}

bool Technique::has_pass(const Tag& tag) const
{
	return passes.count(tag);
}

const RenderPass& Technique::get_pass(const Tag& tag) const
{
	return map_lookup(passes, tag);
}

bool Technique::has_shaders() const
{
	for(const auto& entry: passes)
		if(entry.second.get_shader_program())
			return true;
	return false;
}

bool Technique::replace_texture(const std::string& name, const Texture* texture)
{
	bool replaced = false;
	for(auto& entry: passes)
	{
		// A negative index means the pass has no texture of that name; every pass is visited, so
		// one name can be replaced in several passes.
		const int unit = entry.second.get_texture_index(name);
		if(unit>=0)
		{
			entry.second.set_texture(unit, texture);
			replaced = true;
		}
	}
	return replaced;
}

bool Technique::replace_material(const std::string& slot, const Material* material)
{
	bool replaced = false;
	for(auto& entry: passes)
	{
		const std::string& pass_slot = entry.second.get_material_slot_name();
		// An empty slot name marks a pass without a material slot, so an empty slot argument
		// matches no pass.
		if(!pass_slot.empty() && pass_slot==slot)
		{
			entry.second.set_material(material);
			replaced = true;
		}
	}
	return replaced;
}

bool Technique::replace_uniforms(const ProgramData& data)
{
	// The names are taken once; each pass looks up every one of them as a slot.
	const std::vector<std::string> names = data.get_uniform_names();
	bool replaced = false;
	for(auto& entry: passes)
	{
		RenderPass& pass = entry.second;
		// Created only at a pass's first matching slot, so a pass that declares none of the names
		// keeps its data and program untouched.
		std::unique_ptr<ProgramData> new_data;
		for(const std::string& name: names)
		{
			const std::string& slotted = pass.get_slotted_uniform_name(name);
			if(slotted.empty())
				continue;
			if(!new_data)
				new_data = copy_shader_data(pass);
			// The value is stored under the pass's own uniform name, which may differ from the
			// slot name; the declaration is looked up by slot, which find_slot_declaration
			// resolves again.
			new_data->uniform(slotted, fitted_value(slotted, data.get_uniform(name), find_slot_declaration(pass, name)));
			replaced = true;
		}
		if(new_data)
			pass.set_shader_program(pass.get_shader_program(), new_data.get());
	}
	return replaced;
}

const Program::UniformInfo* Technique::find_slot_declaration(const RenderPass& pass, const std::string& slot)
{
	// A slot resolves to the uniform name first; only uniforms inside the program's uniform blocks
	// are searched, so one declared outside every block yields null.
	const std::string& name = pass.get_slotted_uniform_name(slot);
	const Program* program = pass.get_shader_program();
	if(name.empty() || !program)
		return nullptr;
	for(const auto& block: program->get_uniform_blocks())
		for(const Program::UniformInfo* member: block.second.uniforms)
			if(member->name==name)
				return member;
	return nullptr;
}

} // namespace Vyn::GL
