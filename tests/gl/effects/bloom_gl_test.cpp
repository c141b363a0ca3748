/*
 * Runs Bloom on a live GL context through the post-processing fixture. Templates must make two
 * targets at the divided size, with blur steps of one texel along each axis. Setters must refuse
 * bad radii and strengths while keeping the uniforms they had. A single white pixel must spread
 * symmetrically into nearby pixels by an amount set by the strength.
 */
#include "gl/effects/bloom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "gl/effects/detail/bloom_kernel.h"
#include "gl/extensions.h"
#include "gl/render_target.h"
#include "tests/gl/animation/load_text.h"
#include "tests/gl/effects/effect_uniforms.h"
#include "tests/gl/effects/post_processing.h"
#include "tests/gl/expect_error.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using GL::Testing::uniform_array;
using GL::Testing::uniform_floats;
using GL::Testing::uniform_int;
using Vyn::Test::expect_error;

using BloomGLTest = GL::Testing::PostProcessingGLTest;

TEST_F(BloomGLTest, TemplatesMakeBloomsAtTheDividedSize)
{
	GL::Bloom::Template tmpl;
	GL::Bloom::Template::Loader loader(tmpl);
	// A divisor of 2 on 1920×1080 gives 960×540 targets. 1e40 overflows float and loads as
	// infinity.
	GL::Testing::load_text(loader, "size_divisor 2; radius 1e40;");
	std::unique_ptr<GL::Bloom> bloom(tmpl.create(1920, 1080));
	for(unsigned i = 0; i<2; ++i)
	{
		const GL::Texture2D& texture = bloom->get_target(i).get_target_texture(GL::RENDER_COLOR);
		EXPECT_EQ(texture.get_width(), 960u);
		EXPECT_EQ(texture.get_height(), 540u);
		EXPECT_EQ(texture.get_format(), GL::RGB16F);
	}
	// The first blur pass steps one texel along x and the second one texel along y, so each delta
	// is the reciprocal of the divided width or height.
	EXPECT_EQ(uniform_floats(bloom->get_blur_data(0), "delta", 2), (std::vector<float>{ 1.0f/960, 0.0f }));
	EXPECT_EQ(uniform_floats(bloom->get_blur_data(1), "delta", 2), (std::vector<float>{ 0.0f, 1.0f/540 }));

	const GL::ProgramData& common = bloom->get_common_data();
	// The two input samplers are bound to texture units 0 and 1.
	EXPECT_EQ(uniform_int(common, "source"), 0);
	EXPECT_EQ(uniform_int(common, "blurred"), 1);
	// An infinite radius is capped like any large one.
	EXPECT_EQ(uniform_int(common, "size"), 9);
	EXPECT_EQ(uniform_floats(common, "strength", 1)[0], 0.2f);

	tmpl.strength = 1.5f;
	// Values that the setters check are refused from create too, and the error names the setter.
	expect_error<std::invalid_argument>([&]{ delete tmpl.create(64, 64); }, "Bloom::set_strength");
	tmpl.strength = 0.5f;
	tmpl.radius = std::numeric_limits<float>::quiet_NaN();
	expect_error<std::invalid_argument>([&]{ delete tmpl.create(64, 64); }, "Bloom::set_radius");
}

TEST_F(BloomGLTest, SettersKeepTheOldValuesOnErrors)
{
	GL::Bloom bloom(32, 32);
	const GL::ProgramData& common = bloom.get_common_data();
	// The default radius of 2 gives a size of 6 and 2·6+1 = 13 factors, equal to what bloom_kernel
	// returns directly.
	EXPECT_EQ(uniform_int(common, "size"), 6);
	EXPECT_EQ(uniform_array(common, "factors", 13), GL::Detail::bloom_kernel(2.0f));

	for(float refused: { 0.0f, -1.0f })
		expect_error<std::invalid_argument>([&]{ bloom.set_radius(refused); }, "Bloom::set_radius");
	EXPECT_EQ(uniform_int(common, "size"), 6);

	// Both ends of the strength range, 0 and 1, are accepted.
	bloom.set_strength(0.0f);
	bloom.set_strength(1.0f);
	for(float refused: { 1.5f, -0.1f, std::numeric_limits<float>::quiet_NaN() })
		expect_error<std::invalid_argument>([&]{ bloom.set_strength(refused); }, "Bloom::set_strength");
	EXPECT_EQ(uniform_floats(common, "strength", 1)[0], 1.0f);
}

TEST_F(BloomGLTest, OneBrightPixelSpreadsIntoItsNeighbours)
{
	const unsigned size = 16;
	std::vector<std::uint8_t> bytes(size*size*4, 0);
	// Pixel (8,8) in a 16-wide RGBA byte image starts at byte (8·16+8)·4 = 544.
	const unsigned centre = (8*size+8)*4;
	bytes[centre] = bytes[centre+1] = bytes[centre+2] = 255;
	const auto source = GL::Testing::byte_texture(size, size, bytes);
	// Reads the red channel from the tightly packed RGB floats that process returns.
	const auto at = [&](const std::vector<float>& rgb, unsigned x, unsigned y) { return rgb[(y*size+x)*3]; };

	GL::Bloom bloom(size, size);
	bloom.set_strength(0.0f);
	// At strength 0 the output equals the source exactly, so the bloom adds nothing.
	const std::vector<float> unchanged = GL::Testing::process(bloom, *source, *source, size, size);
	for(unsigned y = 0; y<size; ++y)
		for(unsigned x = 0; x<size; ++x)
			ASSERT_EQ(at(unchanged, x, y), (x==8 && y==8 ? 1.0f : 0.0f)) << x << ", " << y;

	bloom.set_strength(0.5f);
	const std::vector<float> spread = GL::Testing::process(bloom, *source, *source, size, size);
	for(const float value: spread)
		ASSERT_TRUE(std::isfinite(value));
	// At strength 0.5 the centre keeps more than half of its value but not all of it; the rest is
	// spread outward.
	EXPECT_LT(at(spread, 8, 8), 1.0f);
	EXPECT_GT(at(spread, 8, 8), 0.5f);
	// The blur is separable and symmetric: the same along both axes, fading with distance.
	EXPECT_GT(at(spread, 9, 8), 0.0f);
	EXPECT_NEAR(at(spread, 9, 8), at(spread, 8, 9), 1e-3f);
	EXPECT_NEAR(at(spread, 7, 8), at(spread, 9, 8), 1e-3f);
	EXPECT_GT(at(spread, 9, 8), at(spread, 11, 8));
	EXPECT_GT(at(spread, 9, 9), 0.0f);
	// Beyond the kernel's six texels nothing arrives.
	EXPECT_EQ(at(spread, 1, 8), 0.0f);
	// (0,0) lies outside the kernel along both axes, so it gets nothing even after both passes.
	EXPECT_EQ(at(spread, 0, 0), 0.0f);
}

} // namespace
