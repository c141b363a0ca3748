/*
 * Runs ColorCurve on a live GL context. The fixture uploads a 256-texel grey ramp after the base
 * SetUp. process_ramp pushes that ramp through a curve and returns each grey level in byte units.
 * filtered predicts the same level from a CurveTable by mimicking linear texture filtering. The
 * tests check that setters write uniforms and keep them on errors, that linear and gamma curves
 * reproduce their tables, that extreme colours stay in range, and that templates configure curves
 * or refuse bad values.
 */
#include "gl/effects/color_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "gl/effects/detail/color_curve_tables.h"
#include "gl/extensions.h"
#include "tests/gl/animation/load_text.h"
#include "tests/gl/effects/effect_uniforms.h"
#include "tests/gl/effects/post_processing.h"
#include "tests/gl/expect_error.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
namespace Detail = Vyn::GL::Detail;
using GL::Testing::uniform_floats;
using Vyn::Test::expect_error;

class ColorCurveGLTest: public GL::Testing::PostProcessingGLTest
{
protected:
	void SetUp() override
	{
		PostProcessingGLTest::SetUp();
		if(!IsSkipped())
			ramp = GL::Testing::byte_texture(256, 1, ramp_bytes());
	}

	static std::vector<std::uint8_t> ramp_bytes()
	{
		std::vector<std::uint8_t> bytes;
		for(unsigned i = 0; i<256; ++i)
			bytes.insert(bytes.end(), { std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 255 });
		return bytes;
	}

	// The grey ramp through the curve, in bytes of output.
	std::vector<float> process_ramp(GL::ColorCurve& curve)
	{
		std::vector<float> rgb = GL::Testing::process(curve, *ramp, *ramp, 256, 1);
		std::vector<float> grey;
		for(unsigned i = 0; i<256; ++i)
		{
			// A grey input must come out grey, with all three channels equal.
			EXPECT_EQ(rgb[i*3], rgb[i*3+1]) << i;
			EXPECT_EQ(rgb[i*3], rgb[i*3+2]) << i;
			grey.push_back(rgb[i*3]*255);
		}
		return grey;
	}

	std::unique_ptr<GL::Texture2D> ramp;
};

// What linear filtering of the 256-texel curve gives at coordinate i/255.
float filtered(const Detail::CurveTable& curve, unsigned i)
{
	// Texel k's centre lies at (k+0.5)/256, so coordinate i/255 falls at i·256/255−0.5 in texel
	// units, clamped to the table. For i=128 that is 128.002, which blends texels 128 and 129 with
	// a fraction of 0.002.
	const float position = std::min(std::max(i*256.0f/255.0f-0.5f, 0.0f), 255.0f);
	const unsigned low = static_cast<unsigned>(position);
	// At position 255 there is no next texel, so high is clamped to 255 as well.
	const unsigned high = std::min(low+1, 255u);
	const float fraction = position-low;
	return curve[low]*(1-fraction)+curve[high]*fraction;
}

TEST_F(ColorCurveGLTest, SettersWriteTheUniformsAndKeepThemOnErrors)
{
	GL::ColorCurve curve;
	const GL::ProgramData& data = curve.get_shader_data();
	EXPECT_EQ(uniform_floats(data, "exposure", 1)[0], 1.0f);
	const std::vector<float> default_response = uniform_floats(data, "brightness_response", 3);
	const auto expected = Detail::brightness_response(0.4f);
	EXPECT_EQ(default_response, (std::vector<float>{ expected[0], expected[1], expected[2] }));

	curve.set_exposure_adjust(-1);
	// The values fit 2 raised to the adjust: 0 gives 1, −1 gives 0.5, and in the template test 1
	// gives 2.0.
	EXPECT_EQ(uniform_floats(data, "exposure", 1)[0], 0.5f);
	curve.set_brightness_response(1.0f);
	EXPECT_EQ(uniform_floats(data, "brightness_response", 3), (std::vector<float>{ 1, 0, 0 }));
	// A reciprocal of 2.5 is the default response 0.4, so the uniform returns to its first value.
	curve.set_brightness_response_reciprocal(2.5f);
	EXPECT_EQ(uniform_floats(data, "brightness_response", 3), default_response);
	for(float refused: { 0.0f, 1.01f })
		expect_error<std::invalid_argument>([&]{ curve.set_brightness_response(refused); },
			"ColorCurve::set_brightness_response");
	EXPECT_EQ(uniform_floats(data, "brightness_response", 3), default_response);
	expect_error<std::invalid_argument>([&]{ curve.set_gamma(10.5f); }, "ColorCurve::set_gamma");
}

TEST_F(ColorCurveGLTest, ALinearCurvePassesAGreyRamp)
{
	GL::ColorCurve curve;
	curve.set_brightness_response(1.0f);
	const std::vector<float> linear = process_ramp(curve);
	for(unsigned i = 0; i<256; ++i)
		EXPECT_NEAR(linear[i], i, 1.0f) << i;

	curve.set_gamma(2.2f);
	// A refused gamma keeps the curve.
	EXPECT_THROW(curve.set_gamma(0.09f), std::invalid_argument);
	const std::vector<float> gamma = process_ramp(curve);
	const Detail::CurveTable table = Detail::gamma_curve(2.2f);
	for(unsigned i = 0; i<256; ++i)
		EXPECT_NEAR(gamma[i], filtered(table, i), 1.0f) << i;
}

TEST_F(ColorCurveGLTest, GreyAndWhiteStayFinite)
{
	GL::ColorCurve curve;
	const auto source = GL::Testing::byte_texture(4, 1, {
		128, 128, 128, 255, 255, 255, 255, 255, 0, 0, 0, 255, 255, 64, 0, 255 });
	const std::vector<float> rgb = GL::Testing::process(curve, *source, *source, 4, 1);
	for(unsigned i = 0; i<rgb.size(); ++i)
	{
		EXPECT_TRUE(std::isfinite(rgb[i])) << i;
		EXPECT_GE(rgb[i], 0.0f) << i;
		EXPECT_LE(rgb[i], 1.0f) << i;
	}
	// Black stays black; grey stays grey.
	EXPECT_EQ(rgb[6], 0.0f);
	EXPECT_EQ(rgb[0], rgb[1]);
}

TEST_F(ColorCurveGLTest, TemplatesMakeConfiguredCurves)
{
	GL::ColorCurve::Template tmpl;
	GL::ColorCurve::Template::Loader loader(tmpl);
	// gamma comes after srgb, and the loader test shows a later gamma clears srgb, so this curve
	// is plain gamma 2.2.
	GL::Testing::load_text(loader, "brightness_response 1.0; exposure_adjust 1; srgb; gamma 2.2;");
	std::unique_ptr<GL::ColorCurve> curve(tmpl.create(1280, 720));
	EXPECT_EQ(uniform_floats(curve->get_shader_data(), "exposure", 1)[0], 2.0f);
	// An adjust of 0 gives a factor of 1, so the ramp comes out unscaled and can be compared with
	// the gamma table.
	curve->set_exposure_adjust(0);
	const std::vector<float> gamma = process_ramp(*curve);
	const Detail::CurveTable table = Detail::gamma_curve(2.2f);
	for(unsigned i = 0; i<256; ++i)
		EXPECT_NEAR(gamma[i], filtered(table, i), 1.0f) << i;

	// What create made is deleted when a value is refused.
	tmpl.gamma = 20;
	expect_error<std::invalid_argument>([&]{ delete tmpl.create(16, 16); }, "ColorCurve::set_gamma");
	// gamma 20 is above the accepted top of 10. Setting gamma back to 1 makes the next failure
	// come from the brightness response alone.
	tmpl.gamma = 1;
	tmpl.brightness_response = 0;
	expect_error<std::invalid_argument>([&]{ delete tmpl.create(16, 16); }, "ColorCurve::set_brightness_response");
}

} // namespace
