/*
 * Checks the tables that ambient occlusion draws from, and how its template loads.
 * occlusion_sample_points must give n points whose lengths grow quadratically from 0.1 to 1. The
 * same count must always give the same points, and counts below 1 or above 32 are refused.
 * occlusion_rotation_texels must give the same fixed bytes on every call. The template loader must
 * read its keywords and refuse a size divisor of 0, and create must refuse a divisor of 0 set in
 * code.
 */
#include "gl/effects/ambient_occlusion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "gl/effects/detail/occlusion_tables.h"
#include "tests/gl/animation/load_text.h"
#include "tests/gl/expect_error.h"

namespace {

namespace GL = Vyn::GL;
namespace Detail = Vyn::GL::Detail;
using Vyn::Test::expect_error;

// Euclidean length of a three-component vector, used to check the radial scale of each sample
// point.
float length(const Vyn::LinAl::Vector<float, 3>& v)
{
	return std::sqrt(v[0]*v[0]+v[1]*v[1]+v[2]*v[2]);
}

// Exact element-wise equality, so a second call with the same count must give bit-identical
// points.
bool same(const std::vector<Vyn::LinAl::Vector<float, 3>>& a, const std::vector<Vyn::LinAl::Vector<float, 3>>& b)
{
	if(a.size()!=b.size())
		return false;
	for(unsigned i = 0; i<a.size(); ++i)
		for(unsigned j = 0; j<3; ++j)
			if(a[i][j]!=b[i][j])
				return false;
	return true;
}

TEST(OcclusionTables, SamplePointsGrowFromATenthToOne)
{
	for(unsigned n: { 16u, 32u, 2u })
	{
		SCOPED_TRACE(n);
		const auto points = Detail::occlusion_sample_points(n);
		ASSERT_EQ(points.size(), n);
		EXPECT_NEAR(length(points.front()), 0.1f, 1e-6f);
		EXPECT_NEAR(length(points.back()), 1.0f, 1e-6f);
		for(unsigned i = 0; i<n; ++i)
			EXPECT_NEAR(length(points[i]), 0.1f+0.9f*i*i/((n-1)*(n-1)), 1e-6f) << i;
		EXPECT_TRUE(same(Detail::occlusion_sample_points(n), points));
	}

	// The same draws, so the same first direction; 0/0 gives way to the first scale.
	const auto single = Detail::occlusion_sample_points(1);
	ASSERT_EQ(single.size(), 1u);
	const auto first_of_16 = Detail::occlusion_sample_points(16)[0];
	for(unsigned j = 0; j<3; ++j)
		EXPECT_EQ(single[0][j], first_of_16[j]);

	// 0 and 33 sit just outside the counts accepted above, which run from 1 to 32.
	for(unsigned refused: { 0u, 33u })
	{
		SCOPED_TRACE(refused);
		expect_error<std::out_of_range>([=]{ Detail::occlusion_sample_points(refused); },
			"AmbientOcclusion::set_n_samples");
	}
}

TEST(OcclusionTables, RotationTexels)
{
	const auto texels = Detail::occlusion_rotation_texels();
	// The first draw, 48271·2^−31, is an angle whose cosine rounds to 1.
	EXPECT_EQ(texels[0], 255);
	EXPECT_EQ(texels[1], 127);
	EXPECT_EQ(texels[2], 128);
	EXPECT_EQ(texels[3], 0);
	EXPECT_EQ(texels[7], 255);
	// The table holds 16 four-byte texels. Reading i as a 4×4 grid with column i%4 and row i/4,
	// the fourth byte forms a 0/255 checkerboard: i=1 gives (1+0)%2=1, so texels[7] is 255. The
	// third byte is always 255 minus the second.
	for(unsigned i = 0; i<16; ++i)
	{
		EXPECT_EQ(texels[i*4+2], 255-texels[i*4+1]) << i;
		EXPECT_EQ(texels[i*4+3], (i%4+i/4)%2 ? 255 : 0) << i;
	}
	EXPECT_EQ(Detail::occlusion_rotation_texels(), texels);
}

TEST(AmbientOcclusionTemplate, LoadsItsKeywords)
{
	GL::AmbientOcclusion::Template tmpl;
	EXPECT_EQ(tmpl.samples, 16u);
	EXPECT_EQ(tmpl.occlusion_radius, 0.5f);
	EXPECT_EQ(tmpl.darkness, 1.0f);
	GL::AmbientOcclusion::Template::Loader loader(tmpl);
	// The count is checked when the post-processor is made.
	GL::Testing::load_text(loader, "darkness 0.25; occlusion_radius 2; samples 40; size_divisor 2;");
	EXPECT_EQ(tmpl.darkness, 0.25f);
	EXPECT_EQ(tmpl.occlusion_radius, 2.0f);
	EXPECT_EQ(tmpl.samples, 40u);
	EXPECT_EQ(tmpl.size_divisor, 2u);
	// A refused size divisor leaves the earlier value of 2 in place, and the error text names the
	// keyword.
	EXPECT_NE(GL::Testing::load_error(loader, "size_divisor 0;").find("size_divisor"), std::string::npos);
	EXPECT_EQ(tmpl.size_divisor, 2u);
}

// Set in code, where the loader cannot refuse it; refused before any GL object is made.
TEST(AmbientOcclusionTemplate, CreateRefusesADivisorOf0)
{
	GL::AmbientOcclusion::Template tmpl;
	tmpl.size_divisor = 0;
	// create hands back an owning raw pointer, so the lambda deletes it in case create returns at
	// all.
	expect_error<std::invalid_argument>([&]{ delete tmpl.create(64, 64); }, "AmbientOcclusion::Template::create");
}

} // namespace
