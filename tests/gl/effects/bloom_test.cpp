/*
 * Checks bloom_kernel, the blur weights Bloom uses, without a GL context, and checks the Bloom
 * template loader. A radius must yield 2·size+1 weights that are symmetric, rise to the centre and
 * sum to 1, with size capped at 9. Tiny positive radii give the single weight 1. Zero, negative
 * and NaN radii are refused.
 */
#include "gl/effects/bloom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "gl/effects/detail/bloom_kernel.h"
#include "tests/gl/animation/load_text.h"
#include "tests/gl/expect_error.h"

namespace {

namespace GL = Vyn::GL;
namespace Detail = Vyn::GL::Detail;
using Vyn::Test::expect_error;

TEST(BloomKernel, SizesAndWeights)
{
	const float inf = std::numeric_limits<float>::infinity();
	struct Case { float radius; unsigned size; };
	// The cases fit a size of three times the radius rounded down and capped at 9: 2 gives 6, 0.34
	// gives 1, 5 gives 9.
	for(const Case& c: { Case{ 2.0f, 6 }, Case{ 5.0f, 9 }, Case{ 3.0f, 9 }, Case{ 1.0f, 3 }, Case{ 0.34f, 1 },
		Case{ 1e10f, 9 }, Case{ inf, 9 } })
	{
		SCOPED_TRACE(c.radius);
		const std::vector<float> weights = Detail::bloom_kernel(c.radius);
		ASSERT_EQ(weights.size(), 2*c.size+1);
		EXPECT_NEAR(std::accumulate(weights.begin(), weights.end(), 0.0), 1.0, 1e-6);
		for(unsigned i = 0; i<c.size; ++i)
		{
			// Mirrored weights must be exactly equal, and each weight up to the centre no smaller
			// than the one before.
			EXPECT_EQ(weights[i], weights[weights.size()-1-i]);
			EXPECT_LE(weights[i], weights[i+1]);
		}
	}

	// exp(−i²/8), normalised.
	const std::vector<float> weights = Detail::bloom_kernel(2.0f);
	// With size 6 the centre is index 6 and index 4 is two texels out, so the ratio is
	// exp(0)/exp(−4/8) = exp(0.5).
	EXPECT_FLOAT_EQ(weights[6]/weights[4], std::exp(0.5f));
}

TEST(BloomKernel, ASmallRadiusGivesTheSingleWeightOne)
{
	// Radii from 0.3 down to denorm_min must all give one weight of exactly 1, rather than an
	// empty or non-finite kernel.
	for(float radius: { 0.3f, 1e-20f, 1e-30f, std::numeric_limits<float>::denorm_min() })
	{
		SCOPED_TRACE(radius);
		EXPECT_EQ(Detail::bloom_kernel(radius), std::vector<float>{ 1.0f });
	}
	for(float refused: { 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN() })
	{
		SCOPED_TRACE(refused);
		expect_error<std::invalid_argument>([=]{ Detail::bloom_kernel(refused); }, "Bloom::set_radius");
	}
}

TEST(BloomTemplate, LoadsItsKeywords)
{
	GL::Bloom::Template tmpl;
	EXPECT_EQ(tmpl.radius, 2.0f);
	EXPECT_EQ(tmpl.strength, 0.2f);
	GL::Bloom::Template::Loader loader(tmpl);
	GL::Testing::load_text(loader, "strength 0.5; radius 1e40; size_divisor 2;");
	EXPECT_EQ(tmpl.strength, 0.5f);
	// 1e40 is beyond float's range and loads as infinity.
	EXPECT_EQ(tmpl.radius, std::numeric_limits<float>::infinity());
	EXPECT_EQ(tmpl.size_divisor, 2u);
	EXPECT_NE(GL::Testing::load_error(loader, "size_divisor 0;").find("size_divisor"), std::string::npos);
	EXPECT_EQ(tmpl.size_divisor, 2u);
}

// Set in code, where the loader cannot refuse it; refused before any GL object is made.
TEST(BloomTemplate, CreateRefusesADivisorOf0)
{
	GL::Bloom::Template tmpl;
	tmpl.size_divisor = 0;
	expect_error<std::invalid_argument>([&]{ delete tmpl.create(64, 64); }, "Bloom::Template::create");
}

} // namespace
