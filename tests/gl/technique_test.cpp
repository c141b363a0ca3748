/*
 * Exercises Technique: looking up and adding passes by Tag, loading passes from text, and
 * inheriting from a base technique in a collection. It also covers replacing materials through
 * slot or pass names, and replacing uniforms through uniform slots. TechniqueFiles supplies that
 * collection; the inherit and material statements in the loaded text resolve their names against
 * it. Each test builds a Technique and a loader, loads text, then checks the resulting passes,
 * materials or the located error message.
 */
#include "gl/technique.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "animation/load_text.h"
#include "core/key_error.h"
#include "datafile/builtin_source.h"
#include "datafile/collection.h"
#include "expect_error.h"
#include "gl/material.h"
#include "gl/program_data.h"
#include "uniform_values.h"

namespace {

namespace GL = Vyn::GL;
using GL::Material;
using GL::RenderPass;
using GL::Tag;
using GL::Technique;
using GL::Testing::load_error;
using GL::Testing::load_text;
using GL::Testing::uniform_floats;
using Vyn::key_error;
using Vyn::Test::expect_error;

// A Tag cannot be printed, so every key_error about a tag carries this same text, whether the pass
// is absent or already present.
const std::string missing_tag = "Vyn::GL::Tag(<cannot display value>)";

/* Techniques and materials as files: a base technique whose default pass
has a material slot and an inline material, and a blue material. */
class TechniqueFiles: public Vyn::DataFile::Collection
{
public:
	// The object texts live in this member, which the constructor registers with add_source so
	// that names looked up in the collection resolve against it.
	Vyn::DataFile::BuiltinSource files;

	TechniqueFiles()
	{
		// The suffixes tie names to types: base.tech loads as a Technique and blue.mat as a
		// Material.
		add_type<Technique>().add_suffix(".tech");
		add_type<Material>().add_suffix(".mat");
		// The default pass has the material slot "surface" and its own red material; the "shadow"
		// pass is empty.
		files.add_object("base.tech",
			"pass \"\" { material_slot \"surface\"; material { diffuse 1 0 0 1; }; };\n"
			"pass \"shadow\" { };\n");
		files.add_object("blue.mat", "diffuse 0 0 1 1;");
		add_source(files);
	}

	// Tests compare this address with pass materials, so they rely on the collection returning one
	// shared instance per name.
	const Material& blue() { return get<Material>("blue.mat"); }
};

// The empty Tag() names the default pass, declared in text as pass "".
TEST(Technique, PassesByTag)
{
	Technique technique;
	Technique::Loader loader(technique);
	load_text(loader, "pass \"\" { material_slot \"surface\"; }; pass \"shadow\" { back_faces true; };");
	EXPECT_TRUE(technique.has_pass(Tag()));
	EXPECT_EQ(technique.get_pass(Tag()).get_material_slot_name(), "surface");
	EXPECT_TRUE(technique.has_pass("shadow"));
	EXPECT_FALSE(technique.has_pass("depth"));
	EXPECT_FALSE(technique.has_shaders());

	// A lookup of an absent pass and an add of an existing pass both raise key_error.
	expect_error<key_error>([&] { technique.get_pass("depth"); }, missing_tag);
	expect_error<key_error>([&] { technique.add_pass("shadow"); }, missing_tag);
	// Declaring the default pass again through the same loader is a duplicate, reported at the
	// line of the statement.
	EXPECT_EQ(load_error(loader, "pass \"\" { };"), "test:1: Vyn::key_error ("+missing_tag+")");
	// This loader was made without a collection, so inherit cannot resolve "base.tech".
	EXPECT_EQ(load_error(loader, "inherit \"base.tech\" { };"),
		"test:1: Vyn::DataFile::no_collection (Vyn::GL::Technique)");

	// add_pass returns the stored pass itself, the same object that get_pass yields afterwards.
	RenderPass& added = technique.add_pass("depth");
	EXPECT_EQ(&added, &technique.get_pass("depth"));
}

// The pass declared before inherit disappears, passes declared after it are added, and the
// material statement fills the base's "surface" slot with blue.
TEST(Technique, InheritReplacesEveryPassSoFar)
{
	TechniqueFiles files;
	Technique technique;
	Technique::Loader loader(technique, files);
	load_text(loader, "pass \"extra\" { }; inherit \"base.tech\" { material \"surface\" \"blue.mat\"; };"
		" pass \"depth\" { };");
	EXPECT_FALSE(technique.has_pass("extra"));
	EXPECT_TRUE(technique.has_pass("shadow"));
	EXPECT_TRUE(technique.has_pass("depth"));
	EXPECT_EQ(technique.get_pass(Tag()).get_material(), &files.blue());

	// The collection's base technique still has its red inline material, so inheriting works on
	// copies of its passes.
	const Material* base_material = files.get<Technique>("base.tech").get_pass(Tag()).get_material();
	ASSERT_NE(base_material, nullptr);
	EXPECT_EQ(base_material->get_diffuse(), GL::Color(1, 0, 0, 1)) << "the base keeps its own material";

	Technique again;
	Technique::Loader again_loader(again, files);
	// "shadow" came from the base, so declaring it again is a duplicate; the error sits on the
	// second line.
	EXPECT_EQ(load_error(again_loader, "inherit \"base.tech\" { };\npass \"shadow\" { };"),
		"test:2: Vyn::key_error ("+missing_tag+")");
}

// "material" with a name that is no slot names a pass, whose material is
// replaced wherever it is used.
TEST(Technique, InheritedMaterialByPassName)
{
	// Passes a, b and c are copies of one pass and share its green material; d has a yellow one
	// and "bare" has none.
	TechniqueFiles files;
	RenderPass shared;
	RenderPass::Loader pass_loader(shared);
	load_text(pass_loader, "material { diffuse 0 1 0 1; };");
	RenderPass other;
	RenderPass::Loader other_loader(other);
	load_text(other_loader, "material { diffuse 1 1 0 1; };");

	Technique technique;
	technique.add_pass("a") = shared;
	technique.add_pass("b") = shared;
	technique.add_pass("c") = shared;
	technique.add_pass("d") = other;
	technique.add_pass("bare");
	Technique::InheritLoader loader(technique, files);
	// Naming "b" swaps its green material in a and c as well; naming "bare" gives it blue although
	// it had no material.
	load_text(loader, "material \"b\" \"blue.mat\"; material \"bare\" \"blue.mat\";");
	for(const char* name: { "a", "b", "c", "bare" })
		EXPECT_EQ(technique.get_pass(name).get_material(), &files.blue()) << name;
	// d's material differs from the replaced one, so it stays as it was.
	EXPECT_EQ(technique.get_pass("d").get_material(), other.get_material());
	// The passes hold copies, so the source pass keeps its green material.
	EXPECT_EQ(shared.get_material()->get_diffuse(), GL::Color(0, 1, 0, 1));

	// "nothing" is neither a slot nor a pass, so the statement raises key_error.
	EXPECT_EQ(load_error(loader, "material \"nothing\" \"blue.mat\";"), "test:1: Vyn::key_error ("+missing_tag+")");
}

/* Only slotted names are replaced, each pass from its own data (or from an
empty set); copies of the pass keep the old data. */
TEST(Technique, ReplaceUniformsThroughSlots)
{
	GL::ProgramData data;
	data.uniform("tint", 0.5f);
	data.uniform("gloss", 2.0f);
	RenderPass with_data;
	RenderPass::Loader with_data_loader(with_data);
	load_text(with_data_loader, "uniform_slot \"tint\";");
	// Gives the pass uniform data without a program; the pass's only slot is "tint".
	with_data.set_shader_program(nullptr, &data);

	Technique technique;
	technique.add_pass("with_data") = with_data;
	RenderPass::Loader slots_only(technique.add_pass("slots_only"));
	load_text(slots_only, "uniform_slot \"gloss\";");
	technique.add_pass("plain");

	TechniqueFiles files;
	Technique::InheritLoader loader(technique, files);
	// "shine" is a slot of no pass, so the statement leaves with_data at 0.5 for tint and leaves
	// slots_only without data.
	load_text(loader, "uniforms { uniform \"shine\" 3.0; };");
	EXPECT_EQ(uniform_floats(*technique.get_pass("with_data").get_shader_data(), "tint", 1), std::vector<float>{ 0.5f });
	EXPECT_EQ(technique.get_pass("slots_only").get_shader_data(), nullptr);

	// with_data's slot is tint alone, so tint becomes 0.75 while gloss keeps 2.0 from the old
	// data; slots_only starts new data holding only its slot gloss.
	load_text(loader, "uniforms { uniform \"tint\" 0.75; uniform \"gloss\" 8.0; };");
	const GL::ProgramData* replaced = technique.get_pass("with_data").get_shader_data();
	EXPECT_EQ(replaced->get_uniform_names(), (std::vector<std::string>{ "gloss", "tint" }));
	EXPECT_EQ(uniform_floats(*replaced, "tint", 1), std::vector<float>{ 0.75f });
	EXPECT_EQ(uniform_floats(*replaced, "gloss", 1), std::vector<float>{ 2.0f }) << "not a slot of the pass";
	// The pass copied into the technique got new data, while the original pass still reads tint
	// 0.5.
	EXPECT_EQ(uniform_floats(*with_data.get_shader_data(), "tint", 1), std::vector<float>{ 0.5f });

	const GL::ProgramData* started = technique.get_pass("slots_only").get_shader_data();
	ASSERT_NE(started, nullptr);
	EXPECT_EQ(started->get_uniform_names(), std::vector<std::string>{ "gloss" });
	EXPECT_EQ(technique.get_pass("plain").get_shader_data(), nullptr);

	GL::ProgramData unrelated;
	unrelated.uniform("shine", 1.0f);
	// Data with only "shine" yields false, while the data holding tint and gloss yields true.
	EXPECT_FALSE(technique.replace_uniforms(unrelated));
	EXPECT_TRUE(technique.replace_uniforms(data));
}

} // namespace
