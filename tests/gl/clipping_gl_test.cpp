// Clip planes switched on and off in GL, in shader and legacy modes.
#include "gl/clipping.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "gl/clip_plane.h"
#include "gl/clip_unit.h"
#include "gl/extensions.h"
#include "gl/program_data.h"
#include "gl/state.h"
#include "gl/uniform.h"
#include "gl/unsupported_extension.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using Vector3 = GL::ClipPlane::Vector3;
using Vector4 = GL::ClipPlane::Vector4;

// SetUp skips through VYN_REQUIRE_GL_EXTENSION when the clipping extension is absent and records
// the number of clip units. TearDown unbinds any clipping so the next test starts with none bound.
class ClippingGLTest: public Vyn::Test::GLTest
{
protected:
	void SetUp() override
	{
		GLTest::SetUp();
		if(IsSkipped() || HasFatalFailure())
			return;
		VYN_REQUIRE_GL_EXTENSION(GL::VYN_clipping);
		units = GL::ClipUnit::get_n_units();
	}

	void TearDown() override
	{
		GL::Clipping::unbind();
		GLTest::TearDown();
	}

	// Which of the first count clip distances (or planes) are on, as a string of 0 and 1.
	static std::string enabled(unsigned count)
	{
		std::string flags;
		for(unsigned i = 0; i<count; ++i)
			flags += glIsEnabled(GL_CLIP_DISTANCE0+i) ? '1' : '0';
		return flags;
	}

	static std::vector<double> legacy_equation(unsigned index)
	{
		// Reads back the equation that GL holds for a legacy plane, as doubles.
		std::vector<double> equation(4);
		glGetClipPlane(GL_CLIP_PLANE0+index, equation.data());
		return equation;
	}

	unsigned units = 0;
};

TEST_F(ClippingGLTest, ShaderModeSwitchesClipDistances)
{
	ASSERT_GE(units, 6u);
	GL::ClipPlane plane;
	GL::Clipping clipping;
	clipping.attach(3, plane);
	// Distances 0–3 are switched on behind Clipping's back. Binding with only unit 3 attached
	// switches 0–2 off.
	for(unsigned i = 0; i<4; ++i)
		GL::enable(GL_CLIP_DISTANCE0+i);
	clipping.bind(false);
	EXPECT_EQ(enabled(5), "00010");

	// Attaching to a bound clipping takes effect at once. Detaching an index with nothing
	// attached, even past the units, changes no flag.
	clipping.attach(1, plane);
	EXPECT_EQ(enabled(5), "01010");
	clipping.detach(3);
	clipping.detach(40);
	EXPECT_EQ(enabled(5), "01000");
	GL::Clipping::unbind();
	// Unbinding switches every distance off and leaves no current clipping.
	EXPECT_EQ(enabled(5), "00000");
	EXPECT_EQ(GL::Clipping::current(), nullptr);
}

TEST_F(ClippingGLTest, ShorterClippingSwitchesOffTheRest)
{
	GL::ClipPlane plane;
	GL::Clipping four;
	GL::Clipping two;
	for(unsigned i = 0; i<4; ++i)
		four.attach(i, plane);
	two.attach(0, plane);
	two.attach(1, plane);
	four.bind(false);
	EXPECT_EQ(enabled(5), "11110");
	// Binding a clipping with fewer planes switches off distances 2 and 3 that the previous one
	// had on.
	two.bind(false);
	EXPECT_EQ(enabled(5), "11000");
	EXPECT_EQ(GL::Clipping::current(), &two);
}

TEST_F(ClippingGLTest, PlanesGoToEyeSpaceUniforms)
{
	GL::ClipPlane floor(Vector4(0, 0, 1, 0));
	GL::ClipPlane wall(Vector3(1, 0, 0), Vector3(-1, 0, 0));
	GL::Clipping clipping;
	clipping.attach(0, floor);
	clipping.attach(2, wall);
	GL::ProgramData data;
	// Clipping is given the modelview itself and inverts it, so the floor reaches (0,0,1,5). Only
	// attached indices get names.
	clipping.update_shader_data(data, GL::Matrix::translation(Vector3(0, 0, -5)));
	EXPECT_EQ(data.get_uniform_names(), (std::vector<std::string>{ "clip_planes[0].equation", "clip_planes[2].equation" }));

	std::vector<float> values(4);
	data.get_uniform("clip_planes[0].equation").store(GL::Program::UniformInfo(), reinterpret_cast<char*>(values.data()), 16);
	EXPECT_EQ(values, (std::vector<float>{ 0, 0, 1, 5 }));
	// With the identity the wall keeps its own equation: normal (−1,0,0) and d = −(−1·1) = 1. The
	// names stay in the same data.
	clipping.update_shader_data(data, GL::Matrix());
	data.get_uniform("clip_planes[2].equation").store(GL::Program::UniformInfo(), reinterpret_cast<char*>(values.data()), 16);
	EXPECT_EQ(values, (std::vector<float>{ -1, 0, 0, 1 }));
}

TEST_F(ClippingGLTest, NumbersPastTheUnitsAreRefused)
{
	GL::ClipPlane plane;
	GL::Clipping clipping;
	try
	{
		// The index equal to the unit count is the first one out of range for both calls, while
		// units−1 is accepted.
		clipping.attach(units, plane);
		FAIL() << "no exception";
	}
	catch(const std::out_of_range& error)
	{
		EXPECT_STREQ(error.what(), "Clipping::attach");
	}
	try
	{
		GL::ClipUnit::get_unit(units);
		FAIL() << "no exception";
	}
	catch(const std::out_of_range& error)
	{
		EXPECT_STREQ(error.what(), "ClipUnit::get_unit");
	}
	EXPECT_EQ(GL::ClipUnit::get_unit(units-1).get_index(), units-1);
}

TEST_F(ClippingGLTest, LegacyModeUsesTheClipUnits)
{
	VYN_REQUIRE_GL_EXTENSION(GL::VYN_legacy_features);
	GL::ClipPlane plane(Vector4(1, 2, 3, 4));
	GL::Clipping clipping;
	clipping.attach(1, plane);
	clipping.bind(true);
	EXPECT_EQ(enabled(3), "010");
	EXPECT_EQ(legacy_equation(1), (std::vector<double>{ 1, 2, 3, 4 }));
	EXPECT_EQ(GL::ClipUnit::find_unit(plane), &GL::ClipUnit::get_unit(1));

	// A bound plane's new equation reaches GL at once.
	plane.set_equation(Vector4(0, 1, 0, -2));
	EXPECT_EQ(legacy_equation(1), (std::vector<double>{ 0, 1, 0, -2 }));
	// Point (0,0,3) with normal (0,0,−4) normalises to (0,0,−1), and d = −(−1·3) = 3.
	plane.set_plane(Vector3(0, 0, 3), Vector3(0, 0, -4));
	EXPECT_EQ(legacy_equation(1), (std::vector<double>{ 0, 0, -1, 3 }));

	// Another mode first switches everything of the legacy binding off.
	GL::Clipping shader;
	shader.attach(0, plane);
	shader.bind(false);
	EXPECT_EQ(enabled(3), "100");
	// The plane no longer occupies any unit. Rebinding in legacy mode switches back only unit 1.
	EXPECT_EQ(GL::ClipUnit::find_unit(plane), nullptr);
	clipping.bind(true);
	EXPECT_EQ(enabled(3), "010");
}

TEST_F(ClippingGLTest, DestroyingTheCurrentClippingUnbindsIt)
{
	// Destroying the current clipping switches off its distances and clears current().
	GL::ClipPlane plane;
	{
		GL::Clipping clipping;
		clipping.attach(2, plane);
		clipping.bind(false);
		EXPECT_EQ(enabled(3), "001");
	}
	EXPECT_EQ(GL::Clipping::current(), nullptr);
	EXPECT_EQ(enabled(3), "000");
}

TEST(ClippingCoreGLTest, CoreContextsHaveNoClipping)
{
	// This test has no fixture and only runs where the extension is missing. Binding, attaching
	// and ClipPlane::bind_to must all throw unsupported_extension naming it.
	VYN_REQUIRE_DEVICE(Vyn::Test::shared_gl_session(), "no GL environment: "+Vyn::Test::gl_session_failure());
	if(GL::VYN_clipping)
		GTEST_SKIP() << "the context offers GL_VYN_clipping";
	GL::Clipping clipping;
	try
	{
		clipping.bind(false);
		FAIL() << "no exception";
	}
	catch(const GL::unsupported_extension& error)
	{
		EXPECT_STREQ(error.what(), "GL_VYN_clipping");
	}
	GL::ClipPlane plane;
	EXPECT_THROW(clipping.attach(0, plane), GL::unsupported_extension);
	EXPECT_THROW(plane.bind_to(0), GL::unsupported_extension);
}

} // namespace
