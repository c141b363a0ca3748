/*
 * Runs legacy lighting and materials against a live GL context. LegacyLightingGLTest requires the
 * legacy features extension and unbinds lighting and material on tear down, so state bound in one
 * test does not carry into the next. Tests read enabled lights, fog and light parameters back from
 * GL and use GLCallRecorder to see which GL calls were made. The core test checks that without the
 * extension each bind throws and no light units are reported.
 */
#include <GL/gl.h>

#include "gl/extensions.h"
#include "gl/invalid_operation.h"
#include "gl/light_unit.h"
#include "gl/lighting.h"
#include "gl/material.h"
#include "gl/unsupported_extension.h"
#include "tests/support/gl_calls.h"
#include "tests/gl/legacy_gl_test.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using GL::Light;
using GL::Lighting;
using GL::Material;
using Vyn::Test::GLCallRecorder;
using Calls = std::vector<std::string>;

class LegacyLightingGLTest: public Vyn::Test::LegacyGLTest
{
protected:
	void TearDown() override
	{
		// When the extension is absent, the fixture's SetUp has already skipped the test, so there
		// is nothing to unbind.
		if(GL::VYN_legacy_features)
		{
			Lighting::unbind();
			Material::unbind();
		}
		LegacyGLTest::TearDown();
	}
};

std::vector<bool> enabled_lights()
{
	std::vector<bool> lights;
	// Samples units 0 to 3, which covers the three lights the tests attach plus one unit that must
	// stay off.
	for(unsigned i=0; i<4; ++i)
		lights.push_back(glIsEnabled(GL_LIGHT0+i));
	return lights;
}

TEST_F(LegacyLightingGLTest, ASecondLightingTurnsOffWhatItDoesNotUse)
{
	Light lights[3];
	Lighting a;
	for(unsigned i=0; i<3; ++i)
		a.attach(i, lights[i]);
	a.set_fog_density(0.5f);
	Lighting b;
	Light only;
	only.set_diffuse(GL::Color(1.0f, 0.0f, 0.0f, 1.0f));
	b.attach(0, only);

	a.bind();
	EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
	EXPECT_TRUE(glIsEnabled(GL_FOG));
	EXPECT_EQ(enabled_lights(), (std::vector<bool>{ true, true, true, false }));

	b.bind();
	// Binding b disables units 1 and 2 that a used, turns fog off because b keeps the default
	// density, and loads only's diffuse colour into unit 0.
	EXPECT_EQ(enabled_lights(), (std::vector<bool>{ true, false, false, false }));
	EXPECT_FALSE(glIsEnabled(GL_FOG));
	float diffuse[4] = { };
	glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
	EXPECT_EQ(diffuse[0], 1.0f);
	EXPECT_EQ(diffuse[1], 0.0f);
	EXPECT_EQ(Light::current(0), &only);

	GLCallRecorder calls;
	b.bind();
	only.set_specular(GL::Color(0.0f, 0.0f, 1.0f, 1.0f));
	// Rebinding the current lighting sends nothing; the single glLightfv comes from changing a
	// property of a light already bound to a unit.
	EXPECT_EQ(calls.get_calls(), (Calls{ "glLightfv" })) << "a bound lighting is not bound again";

	Lighting::unbind();
	EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
	EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
	EXPECT_EQ(Light::current(0), nullptr);
}

TEST_F(LegacyLightingGLTest, TooManySlotsAreRefusedAndDeadLightsLeaveTheirUnits)
{
	Lighting crowded;
	Light light;
	// A slot index equal to the unit count needs one unit more than exists, so bind throws and
	// leaves no lighting current.
	crowded.attach(GL::LightUnit::get_n_units(), light);
	EXPECT_THROW(crowded.bind(), GL::invalid_operation);
	EXPECT_EQ(Lighting::current(), nullptr);

	{
		Light temporary;
		temporary.bind_to(2);
		EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
	}
	// Destroying a light bound to a unit disables that unit and clears the unit's current light.
	EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
	EXPECT_EQ(Light::current(2), nullptr);
	EXPECT_THROW(Light::current(GL::LightUnit::get_n_units()), std::out_of_range);
}

TEST_F(LegacyLightingGLTest, MaterialSendsOnlyWhatChanged)
{
	Material material;
	GLCallRecorder calls;
	material.bind();
	// The first bind sends four colours with glMaterialfv and the shininess with glMaterialf. A
	// repeat bind and a reflectivity change then send nothing, and a changed diffuse colour is
	// sent alone.
	EXPECT_EQ(calls.get_calls(), (Calls{ "glMaterialfv", "glMaterialfv", "glMaterialfv", "glMaterialfv", "glMaterialf" }));
	calls.clear();
	material.bind();
	material.set_reflectivity(0.5f);
	EXPECT_TRUE(calls.get_calls().empty());
	material.set_diffuse(GL::Color(1.0f, 0.0f, 0.0f, 1.0f));
	EXPECT_EQ(calls.get_calls(), (Calls{ "glMaterialfv" }));
	float diffuse[4] = { };
	glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
	EXPECT_EQ(diffuse[0], 1.0f);
	EXPECT_EQ(diffuse[1], 0.0f);
}

using CoreLightingGLTest = Vyn::Test::GLTest;

TEST_F(CoreLightingGLTest, LegacyLightingAndMaterialsNeedTheFixedFunctionPipeline)
{
	if(GL::VYN_legacy_features)
		GTEST_SKIP() << "the context has GL_VYN_legacy_features";
	Lighting lighting;
	Light light;
	Material material;
	EXPECT_THROW(lighting.bind(), GL::unsupported_extension);
	EXPECT_THROW(light.bind_to(0), GL::unsupported_extension);
	EXPECT_THROW(material.bind(), GL::unsupported_extension);
	// In a core context the unit count is zero, and unbind still does not throw.
	EXPECT_EQ(GL::LightUnit::get_n_units(), 0u);
	Lighting::unbind();
}

} // namespace
