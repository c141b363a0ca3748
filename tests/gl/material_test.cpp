/*
 * Tests Material's shader data and its text loader, using a fake GL context only for the sRGB
 * case. Each property appears in the ProgramData under a material.* name, or as reflectivity,
 * starting from the defaults. The loader stores colours as written unless it is built with a
 * Resources whose images are sRGB. In that case the colour components go through linear_from_srgb
 * and alpha is kept, and the last test pins that conversion's values.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "animation/load_text.h"
#include "gl/detail/srgb.h"
#include "gl/material.h"
#include "gl/resources.h"
#include "tests/support/gl_fake_context.h"
#include "uniform_values.h"

namespace {

namespace GL = Vyn::GL;
using GL::Material;
using GL::Testing::load_error;
using GL::Testing::load_text;
using GL::Testing::uniform_floats;
using Floats = std::vector<float>;

TEST(Material, NewShaderDataHoldsTheDefaults)
{
	Material material;
	const GL::ProgramData& data = material.get_shader_data();
	EXPECT_EQ(data.get_uniform_names(), (std::vector<std::string>{ "material.ambient", "material.diffuse",
		"material.emission", "material.shininess", "material.specular", "reflectivity" }));
	EXPECT_EQ(uniform_floats(data, "material.ambient", 4), (Floats{ 0.2f, 0.2f, 0.2f, 1.0f }));
	EXPECT_EQ(uniform_floats(data, "material.diffuse", 4), (Floats{ 0.8f, 0.8f, 0.8f, 1.0f }));
	EXPECT_EQ(uniform_floats(data, "material.specular", 4), (Floats{ 0.0f, 0.0f, 0.0f, 1.0f }));
	EXPECT_EQ(uniform_floats(data, "material.emission", 4), (Floats{ 0.0f, 0.0f, 0.0f, 1.0f }));
	EXPECT_EQ(uniform_floats(data, "material.shininess", 1), (Floats{ 0.0f }));
	EXPECT_EQ(uniform_floats(data, "reflectivity", 1), (Floats{ 0.0f }));
	// Constructing a material leaves Bindable<Material>::current null.
	EXPECT_EQ(GL::Bindable<Material>::current(), nullptr) << "building one makes no default material";
}

TEST(Material, LoaderStoresColoursAsWrittenWithoutSrgb)
{
	Material material;
	Material::Loader loader(material);
	load_text(loader, "ambient 0.1 0.2 0.3 0.4; diffuse 0.5 0.5 0.5 0.5; specular 1 1 1 1; emission 0 0 0.04 1;"
		" shininess 64; reflectivity 0.25;");
	EXPECT_EQ(material.get_ambient(), GL::Color(0.1f, 0.2f, 0.3f, 0.4f));
	EXPECT_EQ(material.get_diffuse(), GL::Color(0.5f, 0.5f, 0.5f, 0.5f));
	EXPECT_EQ(material.get_emission(), GL::Color(0.0f, 0.0f, 0.04f, 1.0f));
	EXPECT_EQ(material.get_shininess(), 64.0f);
	EXPECT_EQ(uniform_floats(material.get_shader_data(), "material.diffuse", 4), (Floats{ 0.5f, 0.5f, 0.5f, 0.5f }));
	EXPECT_EQ(uniform_floats(material.get_shader_data(), "reflectivity", 1), (Floats{ 0.25f }));

	// Shininess values of 129 and -1 are refused, with an error naming the setter, and the earlier
	// 64 is kept.
	EXPECT_EQ(load_error(loader, "shininess 129;"), "test:1: std::invalid_argument (Material::set_shininess)");
	EXPECT_EQ(load_error(loader, "shininess -1;"), "test:1: std::invalid_argument (Material::set_shininess)");
	EXPECT_EQ(material.get_shininess(), 64.0f);
}

TEST(Material, LoaderConvertsColoursWhenTheResourcesSaySo)
{
	// The collection reads the context's extensions when it is made.
	Vyn::Test::FakeGLContext context;
	GL::Resources srgb_resources;
	srgb_resources.set_images_srgb(true);
	Material material;
	Material::Loader loader(material, srgb_resources);
	load_text(loader, "diffuse 0.5 0.5 0.5 0.5; ambient 0.04 0 1 1;");
	// sRGB 0.5 becomes about 0.2140 linear, while alpha 0.5 stays. The ambient 0.04 falls on the
	// linear segment and is divided by 12.92, and 0 and 1 map to themselves.
	EXPECT_NEAR(material.get_diffuse().r, 0.2140f, 5e-5f);
	EXPECT_NEAR(material.get_diffuse().b, 0.2140f, 5e-5f);
	EXPECT_EQ(material.get_diffuse().a, 0.5f);
	EXPECT_FLOAT_EQ(material.get_ambient().r, 0.04f/12.92f);
	EXPECT_EQ(material.get_ambient().g, 0.0f);
	EXPECT_FLOAT_EQ(material.get_ambient().b, 1.0f);

	GL::Resources plain_resources;
	Material plain;
	Material::Loader plain_loader(plain, plain_resources);
	load_text(plain_loader, "diffuse 0.5 0.5 0.5 0.5;");
	// A Resources without set_images_srgb(true) leaves colours as written.
	EXPECT_EQ(plain.get_diffuse(), GL::Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST(Material, SrgbComponentsBecomeLinear)
{
	EXPECT_NEAR(GL::Detail::linear_from_srgb(0.5f), 0.2140f, 5e-5f);
	EXPECT_FLOAT_EQ(GL::Detail::linear_from_srgb(0.04f), 0.04f/12.92f);
	EXPECT_EQ(GL::Detail::linear_from_srgb(0.0f), 0.0f);
	EXPECT_FLOAT_EQ(GL::Detail::linear_from_srgb(1.0f), 1.0f);
}

} // namespace
