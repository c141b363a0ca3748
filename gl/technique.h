// How an object is drawn in each kind of pass: render passes by tag.
#pragma once

#include <map>
#include <string>

#include "datafile/object_loader.h"
#include "gl/program.h"
#include "gl/render_pass.h"
#include "gl/tag.h"

namespace Vyn::GL {

class Material;
class ProgramData;
class Texture;

/* Passes are ordered by the tag's value, not by file order.  Copies copy
every pass (see RenderPass).  An inheriting technique replaces materials,
textures and uniforms in its copies through the names the passes declare. */
class Technique
{
public:
	class Loader;
	class InheritLoader;

private:
	class UniformsLoader;

	std::map<Tag, RenderPass> passes;

public:
	// A new empty pass; key_error when the tag has one.
	RenderPass& add_pass(const Tag& tag);
	bool has_pass(const Tag& tag) const;
	// key_error when the tag has no pass.
	const RenderPass& get_pass(const Tag& tag) const;
	// Whether any pass has a program.
	bool has_shaders() const;

	/* Each replaces in every pass that declares the name (texture name,
	material slot) and returns whether any did.  The errors of
	RenderPass::set_texture pass through. */
	bool replace_texture(const std::string& name, const Texture* texture);
	bool replace_material(const std::string& slot, const Material* material);
	/* Every pass that declares one of the data's names as a uniform slot gets
	a copy of its data with those values; a pass with slots but no data
	starts from an empty set tied to its program.  A value loaded untied
	takes the form the pass's program declares for it (or, without a
	program, at its first apply).  Whether any was replaced; key_error from a
	program that lacks a slotted name; the errors of
	ProgramData::GivenValue::check. */
	bool replace_uniforms(const ProgramData& data);

private:
	/* The declaration that a value for the slot meets in the pass: null when
	the pass has no such slot, no program, or a program that lacks the
	uniform. */
	static const Program::UniformInfo* find_slot_declaration(const RenderPass& pass, const std::string& slot);
};

/* "inherit" (it replaces every pass so far) needs a collection, otherwise
DataFile::no_collection for Technique; "pass" with a name present throws
key_error. */
class Technique::Loader: public DataFile::CollectionObjectLoader<Technique>
{
public:
	explicit Loader(Technique& technique);
	Loader(Technique& technique, DataFile::Collection& collection);

private:
	void init();

	void inherit(const std::string& name);
	void pass(const std::string& name);
};

/* The block of "inherit".  "material" naming neither a slot nor a pass and
"texture" naming no pass's texture throw key_error. */
class Technique::InheritLoader: public DataFile::CollectionObjectLoader<Technique>
{
public:
	InheritLoader(Technique& technique, DataFile::Collection& collection);

private:
	void material(const std::string& name, const std::string& material_name);
	void texture(const std::string& name, const std::string& texture_name);
	void uniforms();
};

} // namespace Vyn::GL
