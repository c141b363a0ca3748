/*
 * Tests RenderPass loading from text, the errors its loader raises with and without a collection,
 * and how copies and assignments share or own a pass's material, shader data and texturing. Passes
 * are filled through RenderPass::Loader with load_text. Failures are compared as the formatted
 * strings that load_error returns. A small collection supplies one named material, so a named
 * lookup can either succeed or miss.
 */
#include "gl/render_pass.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "animation/load_text.h"
#include "datafile/collection.h"
#include "gl/material.h"
#include "gl/program_data.h"
#include "uniform_values.h"

namespace {

namespace GL = Vyn::GL;
using GL::Material;
using GL::RenderPass;
using GL::Testing::load_error;
using GL::Testing::load_text;
using GL::Testing::uniform_floats;

// Named materials for the passes' "material" statements.
class MaterialCollection: public Vyn::DataFile::Collection
{
public:
	// Holds one material named "red.mat" with a red diffuse colour.
	// NamedMaterialStaysTheCollections relies on it keeping that colour after passes have let go
	// of it.
	MaterialCollection()
	{
		auto* red = new Material;
		red->set_diffuse(GL::Color(1, 0, 0, 1));
		add("red.mat", red);
	}
};

// Loads text into the pass through a loader with no collection, so any statement that names a
// resource fails with no_collection (see LoaderErrors).
void load_pass(RenderPass& pass, const std::string& text)
{
	RenderPass::Loader loader(pass);
	load_text(loader, text);
}

TEST(RenderPass, LoaderKeepsTheNamesForInheritingTechniques)
{
	RenderPass pass;
	// Units 0 and 2 both carry the name diffuse_map, so the index lookup below shows which unit a
	// repeated name maps to. Each uniform_slot name maps to itself.
	load_pass(pass, "material_slot \"surface\"; uniform_slot \"tint\"; uniform_slot \"gloss\";"
		" texunit 0 \"diffuse_map\" { }; texunit 1 \"normal_map\" { }; texunit 2 \"diffuse_map\" { };");
	EXPECT_EQ(pass.get_material_slot_name(), "surface");
	EXPECT_EQ(pass.get_slotted_uniform_name("tint"), "tint");
	EXPECT_EQ(pass.get_slotted_uniform_name("gloss"), "gloss");
	// "surface" is a material slot, not a uniform slot, so the uniform lookup gives an empty name.
	EXPECT_EQ(pass.get_slotted_uniform_name("surface"), "");
	EXPECT_EQ(pass.get_texture_index("diffuse_map"), 2) << "a later unit of the name wins";
	EXPECT_EQ(pass.get_texture_index("normal_map"), 1);
	// A name that no texunit carries gives -1.
	EXPECT_EQ(pass.get_texture_index("specular_map"), -1);
	EXPECT_EQ(pass.get_shader_program(), nullptr);
	EXPECT_EQ(pass.get_shader_data(), nullptr);
	EXPECT_EQ(pass.get_material(), nullptr);
}

TEST(RenderPass, LoaderErrors)
{
	struct Case
	{
		const char* text;
		const char* error;
	};
	// The uniforms statement fails inside the loader with invalid_operation. The named shader and
	// material fail for want of a collection. The named texture fails the same way, reported
	// against Texturing.
	const Case cases[] = {
		{ "uniforms { uniform \"tint\" 1.0; };", "test:1: Vyn::GL::invalid_operation (RenderPass::Loader::uniforms)" },
		{ "shader \"unlit.shader\";", "test:1: Vyn::DataFile::no_collection (Vyn::GL::RenderPass)" },
		{ "material \"red.mat\";", "test:1: Vyn::DataFile::no_collection (Vyn::GL::RenderPass)" },
		{ "texunit 0 { texture \"wood.tex2d\"; };", "test:1: Vyn::DataFile::no_collection (Vyn::GL::Texturing)" } };
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.text);
		RenderPass pass;
		RenderPass::Loader loader(pass);
		EXPECT_EQ(load_error(loader, c.text), c.error);
		// A failed load leaves the pass without shader data.
		EXPECT_EQ(pass.get_shader_data(), nullptr);
	}

	// With a collection the lookup itself runs, and a name the collection lacks raises key_error
	// quoting that name.
	MaterialCollection collection;
	RenderPass pass;
	RenderPass::Loader loader(pass, collection);
	EXPECT_EQ(load_error(loader, "material \"blue.mat\";"), "test:1: Vyn::key_error (\"blue.mat\")");
}

TEST(RenderPass, InlineMaterialIsSharedByCopiesAndOutlivesThePass)
{
	// The pass is on the heap so that it can be destroyed while its copies live on.
	auto pass = std::make_unique<RenderPass>();
	load_pass(*pass, "material { diffuse 0 1 0 1; };");
	const Material* material = pass->get_material();
	ASSERT_NE(material, nullptr);

	RenderPass copy(*pass);
	RenderPass assigned;
	// The assignment target first gets an inline material and a texunit of its own, so the
	// assignment must drop them and take the source's material instead.
	load_pass(assigned, "material { diffuse 0 0 1 1; }; texunit 3 { };");
	assigned = *pass;
	// Once the source pass is gone, both copies still point to the same inline material and its
	// green diffuse colour is intact, so the material outlives any single pass.
	pass.reset();
	EXPECT_EQ(copy.get_material(), material);
	EXPECT_EQ(assigned.get_material(), material);
	EXPECT_EQ(material->get_diffuse(), GL::Color(0, 1, 0, 1));
}

TEST(RenderPass, NamedMaterialStaysTheCollections)
{
	MaterialCollection collection;
	const Material& red = collection.get<Material>("red.mat");
	{
		RenderPass pass;
		RenderPass::Loader loader(pass, collection);
		// The later material statement replaces the inline one, and the pass then points at the
		// collection's own object.
		load_text(loader, "material { diffuse 0 1 0 1; }; material \"red.mat\";");
		EXPECT_EQ(pass.get_material(), &red);
		// Destroying the copy and the pass at the end of this scope must not delete red.
		RenderPass copy(pass);
	}
	{
		RenderPass pass;
		// Setting a named material and then clearing it gives it back without deleting it.
		pass.set_material(&red);
		pass.set_material(nullptr);
		EXPECT_EQ(pass.get_material(), nullptr);
	}
	EXPECT_EQ(red.get_diffuse(), GL::Color(1, 0, 0, 1)) << "the passes released it without deleting it";
}

// Copy assignment gives the target a texturing of its own, as copying does.
TEST(RenderPass, CopyAssignmentCopiesLikeTheCopyConstructor)
{
	RenderPass source;
	load_pass(source, "material_slot \"surface\"; uniform_slot \"tint\"; texunit 0 \"diffuse_map\" { };");
	RenderPass target;
	load_pass(target, "material_slot \"other\"; texunit 1 \"normal_map\" { };");
	// Before the assignment the target has its own slot name and texunit; after it, neither
	// remains.
	target = source;
	const RenderPass& same = target;
	// Assigning the target to itself through a reference must leave it unchanged.
	target = same;
	// Replacing the source afterwards shows that the target kept texturing of its own: the source
	// loses diffuse_map while the target keeps it at unit 0.
	source = RenderPass();
	EXPECT_EQ(target.get_material_slot_name(), "surface");
	EXPECT_EQ(target.get_slotted_uniform_name("tint"), "tint");
	EXPECT_EQ(target.get_texture_index("diffuse_map"), 0);
	EXPECT_EQ(target.get_texture_index("normal_map"), -1);
	EXPECT_EQ(source.get_texture_index("diffuse_map"), -1);
}

TEST(RenderPass, CopiesShareShaderDataUntilOneIsGivenNew)
{
	GL::ProgramData data;
	data.uniform("tint", 0.5f);
	RenderPass pass;
	// The pass stores a copy of the given data rather than the pointer it is handed.
	pass.set_shader_program(nullptr, &data);
	ASSERT_NE(pass.get_shader_data(), nullptr);
	EXPECT_NE(pass.get_shader_data(), &data) << "the pass keeps a copy";

	RenderPass copy(pass);
	// A copied pass shares the same shader data object.
	EXPECT_EQ(copy.get_shader_data(), pass.get_shader_data());
	data.uniform("tint", 0.25f);
	// Giving the copy new data replaces only the copy's data, so the original pass still reads
	// 0.5.
	copy.set_shader_program(nullptr, &data);
	EXPECT_EQ(uniform_floats(*copy.get_shader_data(), "tint", 1), std::vector<float>{ 0.25f });
	EXPECT_EQ(uniform_floats(*pass.get_shader_data(), "tint", 1), std::vector<float>{ 0.5f });

	// Passing null data clears the pass's shader data.
	copy.set_shader_program(nullptr, nullptr);
	EXPECT_EQ(copy.get_shader_data(), nullptr);
}

} // namespace
