#include "gl/resources.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "core/demangle.h"
#include "gl/animation/animation.h"
#include "gl/animation/armature.h"
#include "gl/animation/key_frame.h"
#include "gl/animation/pose.h"
#include "gl/builtin_library.h"
#include "gl/camera.h"
#include "gl/font.h"
#include "gl/lighting.h"
#include "gl/material.h"
#include "gl/mesh.h"
#include "gl/program.h"
#include "gl/texture_1d.h"
#include "gl/texture_2d.h"
#include "gl/texture_2d_array.h"
#include "gl/texture_3d.h"
#include "gl/texture_cube.h"
#include "io/seekable.h"
#include "tests/support/gl_fake_context.h"

namespace {

namespace GL = Vyn::GL;
namespace DataFile = Vyn::DataFile;
using TypeBase = DataFile::CollectionItemTypeBase;

/* The registry's private and protected lists, read for printing: an explicit
instantiation may name any member, and the friend it defines hands the member
pointer out. */
template<auto member, typename Tag>
struct MemberAccess
{
	friend auto member_of(Tag) { return member; }
};

struct TypeListTag
{
	friend auto member_of(TypeListTag);
};
struct SuffixListTag
{
	friend auto member_of(SuffixListTag);
};

template struct MemberAccess<&DataFile::Collection::types, TypeListTag>;
template struct MemberAccess<&TypeBase::suffixes, SuffixListTag>;

// Whether each class's loader is built with the collection, by class name.
template<typename... T>
std::map<std::string, bool> loaders_with_collection()
{
	return { { Vyn::Debug::demangle(typeid(T).name()), DataFile::Collection::loader_takes_collection<T> }... };
}

// The item class of a type, from its own class name.
std::string item_class(const TypeBase& type)
{
	const std::string prefix = "Vyn::DataFile::CollectionItemType<";
	std::string name = Vyn::Debug::demangle(typeid(type).name());
	if(name.compare(0, prefix.size(), prefix) == 0 && name.back() == '>')
		name = name.substr(prefix.size(), name.size() - prefix.size() - 1);
	return name;
}

/* One line per item type in registration order: keyword, class, suffixes,
creator, the base class its extractor hands out, and "collection" when the
file's loader is made with the collection. */
std::string print_registry(const DataFile::Collection& collection)
{
	const auto loaders = loaders_with_collection<GL::Animation, GL::Armature, GL::Camera, GL::Font, GL::KeyFrame,
		GL::Lighting, GL::Material, GL::Mesh, GL::Pose, GL::Program, GL::Texture1D, GL::Texture2D, GL::Texture3D,
		GL::TextureCube, GL::Texture2DArray>();

	std::string text;
	for(const TypeBase* type: collection.*member_of(TypeListTag()))
	{
		const std::string name = item_class(*type);
		text += type->get_keyword() + " " + name + " [";
		for(const std::string& suffix: (*type).*member_of(SuffixListTag()))
			text += " " + suffix;
		text += " ]";
		text += type->can_create() ? " creator" : "";
		text += type->find_extractor<GL::Texture>() ? " as-texture" : "";
		auto loader = loaders.find(name);
		text += loader == loaders.end() ? " unknown-loader" : loader->second ? " collection" : "";
		text += "\n";
	}
	return text;
}

TEST(Resources, RegistryIsTheTableOfRenderingItems)
{
	Vyn::Test::FakeGLContext context;
	GL::Resources resources;
	EXPECT_EQ(print_registry(resources),
		"animation Vyn::GL::Animation [ .anim ] collection\n"
		"armature Vyn::GL::Armature [ .arma ]\n"
		"camera Vyn::GL::Camera [ .camera ]\n"
		"font Vyn::GL::Font [ .font ] collection\n"
		"keyframe Vyn::GL::KeyFrame [ .kframe ] collection\n"
		"lighting Vyn::GL::Lighting [ .lightn ]\n"
		"material Vyn::GL::Material [ .mat ] collection\n"
		"mesh Vyn::GL::Mesh [ .mesh ] creator\n"
		"pose Vyn::GL::Pose [ .pose ] collection\n"
		"shader Vyn::GL::Program [ .shader .glsl ] creator\n"
		"texture1d Vyn::GL::Texture1D [ .tex1d ] as-texture collection\n"
		"texture2d Vyn::GL::Texture2D [ .tex2d .png .jpg ] creator as-texture collection\n"
		"texture3d Vyn::GL::Texture3D [ .tex3d ] as-texture collection\n"
		"texture_cube Vyn::GL::TextureCube [ .texcb ] as-texture collection\n"
		"texture2d_array Vyn::GL::Texture2DArray [ .tex2da ] as-texture collection\n");

	// A texture asked for under a name of no texture suffix is the last kind.
	EXPECT_EQ(resources.get_type<GL::Texture>("sky.dds"), &resources.registered_type<GL::Texture2DArray>());
	EXPECT_EQ(resources.get_type<GL::Texture>("sky.png"), &resources.registered_type<GL::Texture2D>());
}

TEST(Resources, SettingsAndTheBuiltinSource)
{
	Vyn::Test::FakeGLContext context;
	GL::Resources resources;
	EXPECT_EQ(resources.get_default_texture_filter(), GL::LINEAR_MIPMAP_LINEAR);
	EXPECT_EQ(resources.get_default_anisotropy(), 1.0f);
	EXPECT_FALSE(resources.get_images_srgb());
	EXPECT_EQ(resources.get_resource_manager(), nullptr);
	resources.set_default_texture_filter(GL::NEAREST);
	resources.set_default_anisotropy(0.5f);
	resources.set_images_srgb(true);
	EXPECT_EQ(resources.get_default_texture_filter(), GL::NEAREST);
	EXPECT_EQ(resources.get_default_anisotropy(), 0.5f);
	EXPECT_TRUE(resources.get_images_srgb());

	// The built-in modules are reachable as files, and the source stays the process's.
	std::unique_ptr<Vyn::IO::Seekable> module(resources.open_raw("common.glsl"));
	EXPECT_NE(module, nullptr);
	EXPECT_EQ(&GL::get_builtin_library(), &GL::get_builtin_library());
}

TEST(Resources, DefaultFilterWithoutMipmapGeneration)
{
	// GL 1.3 without framebuffer objects or SGIS_generate_mipmap.
	Vyn::Test::FakeGLContext context;
	context.version = "1.3 Mesa";
	context.profile_mask.reset();
	GL::Resources resources;
	EXPECT_EQ(resources.get_default_texture_filter(), GL::LINEAR);
}

} // namespace
