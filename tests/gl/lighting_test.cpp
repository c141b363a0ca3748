/*
 * Tests Lighting and Light without a GL context. It covers the shader uniforms they write into
 * ProgramData, their text loaders, and the range checks and derived values of light parameters.
 * update_shader_data takes a view matrix and writes directions and light positions transformed
 * into eye space, and uniform_floats reads values back by name. The loader tests feed statements
 * through load_text or load_error and check the stored values, the error text naming the refusing
 * setter, and that a failed light statement attaches nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "animation/load_text.h"
#include "gl/lighting.h"
#include "gl/program_data.h"
#include "uniform_values.h"

namespace {

namespace GL = Vyn::GL;
using GL::Light;
using GL::Lighting;
using GL::Matrix;
using GL::ProgramData;
using GL::Testing::load_error;
using GL::Testing::load_text;
using GL::Testing::uniform_floats;
using Floats = std::vector<float>;
using Names = std::vector<std::string>;
using Vector3 = Matrix::Vector3;
using Vector4 = Matrix::Vector4;

template<unsigned N>
Floats components(const Vyn::LinAl::Vector<float, N>& v)
{
	// Relies on the N components being stored contiguously from element 0.
	return Floats(&v[0], &v[0]+N);
}

void expect_near(const Floats& actual, const Floats& expected)
{
	ASSERT_EQ(actual.size(), expected.size());
	for(unsigned i=0; i<actual.size(); ++i)
		EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "component " << i;
}

TEST(Lighting, DefaultWritesItsUniformsAndNoLights)
{
	Lighting lighting;
	ProgramData data;
	lighting.update_shader_data(data, Matrix());
	// With no light attached, only the seven global uniforms are written and there are no
	// light_sources entries.
	EXPECT_EQ(data.get_uniform_names(), (Names{ "ambient_color", "eye_sky_dir", "eye_zenith_dir", "fog_color",
		"fog_density", "horizon_limit", "sky_color" }));
	EXPECT_EQ(uniform_floats(data, "ambient_color", 4), (Floats{ 0.2f, 0.2f, 0.2f, 1.0f }));
	EXPECT_EQ(uniform_floats(data, "fog_density", 1), (Floats{ 0.0f }));
	EXPECT_EQ(uniform_floats(data, "eye_zenith_dir", 3), (Floats{ 0.0f, 0.0f, 1.0f }));
}

TEST(Lighting, DirectionsAndLightPositionsAreInEyeSpace)
{
	Lighting lighting;
	Light first;
	Light third;
	third.set_position(Vector4(1.0f, 2.0f, 3.0f, 1.0f));
	third.set_diffuse(GL::Color(1.0f, 0.0f, 0.0f, 1.0f));
	lighting.attach(0, first);
	lighting.attach(2, third);
	// The slot count is one past the highest attached slot: attaching at 0 and 2 gives 3, with
	// slot 1 empty. get_light returns null for an empty slot or one out of range.
	EXPECT_EQ(lighting.get_n_slots(), 3u);
	EXPECT_EQ(lighting.get_light(1), nullptr);
	EXPECT_EQ(lighting.get_light(7), nullptr);

	ProgramData data;
	lighting.update_shader_data(data, Matrix());
	Names names = data.get_uniform_names();
	// The names come sorted: the six globals up to horizon_limit take indices 0 to 5, the light
	// entries take 6 to 11, and sky_color is 12. The empty slot 1 contributes nothing.
	Names light_names(names.begin()+6, names.begin()+12);
	EXPECT_EQ(light_names, (Names{ "light_sources[0].diffuse", "light_sources[0].position", "light_sources[0].specular",
		"light_sources[2].diffuse", "light_sources[2].position", "light_sources[2].specular" }));
	EXPECT_EQ(names.size(), 13u);
	// A default light is directional along +Z, with w = 0.
	EXPECT_EQ(uniform_floats(data, "light_sources[0].position", 4), (Floats{ 0.0f, 0.0f, 1.0f, 0.0f }));
	EXPECT_EQ(uniform_floats(data, "light_sources[2].diffuse", 4), (Floats{ 1.0f, 0.0f, 0.0f, 1.0f }));

	// Position (1,2,3,1) is translated to (1,2,-2) and then rotated about X to (1, 2, 2).
	// Directions have w = 0, so they ignore the translation: +Z becomes (0,-1,0).
	const Matrix eye = Matrix::rotation(1.5707964f, Vector3(1, 0, 0))*Matrix::translation(Vector3(0, 0, -5));
	lighting.update_shader_data(data, eye);
	expect_near(uniform_floats(data, "eye_zenith_dir", 3), { 0.0f, -1.0f, 0.0f });
	expect_near(uniform_floats(data, "eye_sky_dir", 3), { 0.0f, -1.0f, 0.0f });
	expect_near(uniform_floats(data, "light_sources[2].position", 4), { 1.0f, 2.0f, 2.0f, 1.0f });
	expect_near(uniform_floats(data, "light_sources[0].position", 4), { 0.0f, -1.0f, 0.0f, 0.0f });

	// Detaching an empty slot or an out-of-range one (9) is accepted, but attaching at max_slots
	// throws.
	lighting.detach(2);
	lighting.detach(9);
	EXPECT_EQ(lighting.get_light(2), nullptr);
	EXPECT_THROW(lighting.attach(Lighting::max_slots, first), std::out_of_range);
}

TEST(Lighting, LoaderStatements)
{
	Lighting lighting;
	Lighting::Loader loader(lighting);
	// Colours given with three components get alpha 1, and horizon_angle is given in degrees.
	load_text(loader, "ambient 0.1 0.2 0.3; fog_color 1 0.5 0; fog_half_distance 10; horizon_angle 90;"
		" sky_color 0 0 1; zenith_direction 0 2 0;"
		" light 1 { diffuse 1 0 0; specular 0 1 0; position 0 1 0 0; attenuation 1 0.5 0.25; };");
	EXPECT_EQ(lighting.get_ambient(), GL::Color(0.1f, 0.2f, 0.3f, 1.0f));
	EXPECT_EQ(lighting.get_fog_color(), GL::Color(1.0f, 0.5f, 0.0f, 1.0f));
	// ln 2 divided by the half distance of 10 gives 0.0693147; the 90 degrees are stored as
	// radians.
	EXPECT_FLOAT_EQ(lighting.get_fog_density(), 0.0693147f);
	EXPECT_FLOAT_EQ(lighting.get_horizon_angle(), 1.5707964f);
	EXPECT_EQ(lighting.get_sky_color(), GL::Color(0.0f, 0.0f, 1.0f, 1.0f));
	EXPECT_EQ(lighting.get_zenith_direction()[1], 2.0f);
	ASSERT_NE(lighting.get_light(1), nullptr);
	const Light& light = *lighting.get_light(1);
	EXPECT_EQ(light.get_diffuse(), GL::Color(1.0f, 0.0f, 0.0f, 1.0f));
	EXPECT_EQ(light.get_specular(), GL::Color(0.0f, 1.0f, 0.0f, 1.0f));
	EXPECT_EQ(light.get_attenuation()[1], 0.5f);
	// Position 0 1 0 0 is directional, so the shine direction is its normalized opposite,
	// (0,-1,0).
	EXPECT_EQ(light.get_shine_direction()[1], -1.0f);
}

TEST(Lighting, LoaderRefusals)
{
	struct Case
	{
		const char* text;
		const char* error;
	};
	const Case cases[] =
	{
		{ "fog_density -1;", "test:1: std::invalid_argument (Lighting::set_fog_density)" },
		{ "fog_half_distance -10;", "test:1: std::invalid_argument (Lighting::set_fog_density)" },
		{ "fog_half_distance 0;", "test:1: std::invalid_argument (Lighting::set_fog_density)" },
		{ "\nlight 4000000000 { };", "test:2: std::out_of_range (Lighting::attach)" },
		{ "light 0 { spot_cutoff 91; };", "test:1: std::invalid_argument (Light::set_spot_cutoff)" },
		{ "light 0 { spot_exponent 129; };", "test:1: std::invalid_argument (Light::set_spot_exponent)" },
		{ "light 0 { attenuation 1 -1 0; };", "test:1: std::invalid_argument (Light::set_attenuation)" },
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.text);
		Lighting lighting;
		Lighting::Loader loader(lighting);
		EXPECT_EQ(load_error(loader, c.text), c.error);
		EXPECT_EQ(lighting.get_fog_density(), 0.0f);
		EXPECT_EQ(lighting.get_n_slots(), 0u) << "a light that failed to load is not attached";
	}
}

TEST(Light, SpotCutoffIsUpToARightAngleOrHalfATurn)
{
	struct Case
	{
		float degrees;
		bool accepted;
	};
	// Accepted cutoffs are 0 to 90 degrees or exactly 180, so 91, 179, -1 and NAN are refused. A
	// refused value leaves the previous 30 degrees. Values are stored in radians (degrees divided
	// by 57.2958).
	for(const Case& c: { Case{ 0, true }, Case{ 45, true }, Case{ 90, true }, Case{ 180, true },
		Case{ 91, false }, Case{ -1, false }, Case{ 179, false }, Case{ NAN, false } })
	{
		SCOPED_TRACE(c.degrees);
		Light light;
		light.set_spot_cutoff_degrees(30);
		if(c.accepted)
		{
			light.set_spot_cutoff_degrees(c.degrees);
			EXPECT_FLOAT_EQ(light.get_spot_cutoff(), static_cast<float>(c.degrees/57.29577951308232));
		}
		else
		{
			EXPECT_THROW(light.set_spot_cutoff_degrees(c.degrees), std::invalid_argument);
			EXPECT_FLOAT_EQ(light.get_spot_cutoff(), static_cast<float>(30/57.29577951308232));
		}
	}
	Light light;
	// The default cutoff is pi radians, that is, the accepted 180 degrees.
	EXPECT_EQ(light.get_spot_cutoff(), 3.1415927f);
	// A negative exponent is refused, and 128 is accepted; the loader test shows that 129 is
	// refused.
	EXPECT_THROW(light.set_spot_exponent(-1), std::invalid_argument);
	light.set_spot_exponent(128);
	EXPECT_EQ(light.get_spot_exponent(), 128.0f);
}

TEST(Light, PositionAndSpotDirectionDeriveTheShineDirectionAndPlacement)
{
	Light light;
	light.set_position(Vector4(0.0f, 0.0f, 2.0f, 0.0f));
	EXPECT_EQ(components(light.get_shine_direction()), (Floats{ 0, 0, -1 }));
	const Matrix& m = light.get_matrix();
	// The matrix is column-major: m[12..15] holds the position, so m[15] = 0 marks a directional
	// light and m[14] = 2 is its z. m[10] is the z of the third column.
	EXPECT_EQ(m[15], 0.0f) << "a directional light's matrix";
	EXPECT_EQ(m[10], 1.0f) << "the third column is the opposite of the shine direction";
	EXPECT_EQ(m[14], 2.0f);

	light.set_position(Vector4(1.0f, 2.0f, 3.0f, 1.0f));
	// A positional light takes its shine direction from the spot direction, which defaults to
	// (0,0,-1).
	EXPECT_EQ(components(light.get_shine_direction()), (Floats{ 0, 0, -1 })) << "a positional light keeps it";
	// The spot direction is normalized, (0,-3,0) becoming (0,-1,0), and the third column becomes
	// its opposite, so m[9] = 1.
	light.set_spot_direction(Vector3(0.0f, -3.0f, 0.0f));
	EXPECT_EQ(components(light.get_spot_direction()), (Floats{ 0, -1, 0 }));
	EXPECT_EQ(components(light.get_shine_direction()), (Floats{ 0, -1, 0 }));
	EXPECT_EQ(light.get_matrix()[9], 1.0f);
	EXPECT_EQ(light.get_matrix()[15], 1.0f);

	Light placed;
	placed.set_matrix(Matrix::translation(Vector3(4, 5, 6)));
	// set_matrix derives the position from the fourth column and the spot direction from the
	// opposite of the third; a pure translation gives (4,5,6,1) and (0,0,-1).
	EXPECT_EQ(components(placed.get_position()), (Floats{ 4, 5, 6, 1 }));
	EXPECT_EQ(components(placed.get_spot_direction()), (Floats{ 0, 0, -1 }));
	EXPECT_EQ(components(placed.get_shine_direction()), (Floats{ 0, 0, -1 }));
	EXPECT_EQ(placed.get_matrix()[12], 4.0f);
}

} // namespace
