/*
 * Checks the ColorCurve tables without a GL context, and checks the template loader.
 * brightness_response must map 0.4 and 1 to fixed triples and refuse values outside (0,1].
 * linear_curve, gamma_curve and srgb_curve must give 256-entry byte tables with known samples, and
 * gamma is accepted from 0.1 to 10 inclusive. The loader must read each keyword, let a later gamma
 * clear srgb, and refuse a size divisor of 0.
 */
#include "gl/effects/color_curve.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "gl/effects/detail/color_curve_tables.h"
#include "tests/gl/animation/load_text.h"
#include "tests/gl/expect_error.h"

namespace {

namespace GL = Vyn::GL;
namespace Detail = Vyn::GL::Detail;
using Vyn::Test::expect_error;

TEST(ColorCurveTables, BrightnessResponse)
{
	const auto default_response = Detail::brightness_response(0.4f);
	// The first component equals the argument. A response of 1 gives {1,0,0}, the linear case.
	EXPECT_EQ(default_response[0], 0.4f);
	EXPECT_EQ(default_response[1], 0.21715343f);
	EXPECT_EQ(default_response[2], 0.5428835f);
	const auto linear = Detail::brightness_response(1.0f);
	EXPECT_EQ(linear[0], 1.0f);
	EXPECT_EQ(linear[1], 0.0f);
	EXPECT_EQ(linear[2], 0.0f);

	for(float refused: { 0.0f, -0.5f, 1.01f, std::numeric_limits<float>::quiet_NaN() })
	{
		SCOPED_TRACE(refused);
		expect_error<std::invalid_argument>([=]{ Detail::brightness_response(refused); },
			"ColorCurve::set_brightness_response");
	}
}

TEST(ColorCurveTables, Curves)
{
	const Detail::CurveTable linear = Detail::linear_curve();
	for(unsigned i = 0; i<256; ++i)
		ASSERT_EQ(linear[i], i);
	// Gamma 1 must reproduce the identity table exactly.
	EXPECT_EQ(Detail::gamma_curve(1.0f), linear);

	struct Sample { unsigned index; unsigned byte; };
	const auto expect_samples = [](const Detail::CurveTable& curve, const std::vector<Sample>& samples)
	{
		for(const Sample& sample: samples)
			EXPECT_EQ(curve[sample.index], sample.byte) << "at " << sample.index;
	};
	// The two curves agree at both ends but differ near black, 21 against 13 at index 1.
	expect_samples(Detail::gamma_curve(2.2f), { { 0, 0 }, { 1, 21 }, { 64, 136 }, { 128, 186 }, { 255, 255 } });
	expect_samples(Detail::srgb_curve(), { { 0, 0 }, { 1, 13 }, { 2, 22 }, { 64, 137 }, { 128, 188 }, { 255, 255 } });

	// Both bounds belong to the range.
	Detail::gamma_curve(0.1f);
	Detail::gamma_curve(10.0f);
	// 0.09 and 10.5 lie just outside the inclusive range; 0 and NaN lie far outside it.
	for(float refused: { 0.09f, 10.5f, 0.0f, std::numeric_limits<float>::quiet_NaN() })
	{
		SCOPED_TRACE(refused);
		expect_error<std::invalid_argument>([=]{ Detail::gamma_curve(refused); }, "ColorCurve::set_gamma");
	}
}

TEST(ColorCurveTemplate, LoadsItsKeywords)
{
	GL::ColorCurve::Template tmpl;
	EXPECT_EQ(tmpl.exposure_adjust, 0.0f);
	EXPECT_EQ(tmpl.brightness_response, 0.4f);
	EXPECT_EQ(tmpl.gamma, 1.0f);
	EXPECT_FALSE(tmpl.srgb);

	GL::ColorCurve::Template::Loader loader(tmpl);
	GL::Testing::load_text(loader, "size_divisor 3; brightness_response 0.5; exposure_adjust -1; srgb; gamma 2.2;");
	EXPECT_EQ(tmpl.size_divisor, 3u);
	EXPECT_EQ(tmpl.brightness_response, 0.5f);
	EXPECT_EQ(tmpl.exposure_adjust, -1.0f);
	EXPECT_EQ(tmpl.gamma, 2.2f);
	// The gamma statement that followed srgb cleared it.
	EXPECT_FALSE(tmpl.srgb);

	GL::Testing::load_text(loader, "srgb;");
	EXPECT_TRUE(tmpl.srgb);
	EXPECT_NE(GL::Testing::load_error(loader, "size_divisor 0;").find("size_divisor"), std::string::npos);
	EXPECT_EQ(tmpl.size_divisor, 3u);
}

} // namespace
