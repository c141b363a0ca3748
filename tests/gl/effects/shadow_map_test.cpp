/*
 * Checks the shadow camera and shadow texture matrix with matrix arithmetic only, for a light
 * straight above and an oblique one. Points are taken along the camera's own axes at up to the
 * radius from the target, and each must land at its expected spot in texture coordinates, with
 * depth lowered by bias over resolution.
 */
#include <gtest/gtest.h>

#include "gl/effects/detail/shadow_projection.h"
#include "gl/light.h"

namespace {

namespace GL = Vyn::GL;
using Vector3 = GL::Matrix::Vector3;
using Vector4 = GL::Matrix::Vector4;

// The target moved along column c of the placement.
Vector4 along(const Vector3& target, const GL::Matrix& placement, unsigned c, float distance)
{
	// Column c of the placement is a world-space direction; w = 1 makes the result a point.
	return Vector4(target[0]+placement(0, c)*distance, target[1]+placement(1, c)*distance,
		target[2]+placement(2, c)*distance, 1.0f);
}

TEST(ShadowProjection, TheBoxFillsTheShadowTexture)
{
	const Vector3 target(0, 150, 0);
	const float radius = 200;
	const float bias = 4;
	for(const Vector4& light_position: { Vector4(0, 1, 0, 0), Vector4(1, 2, -0.5f, 0) })
	{
		SCOPED_TRACE(testing::Message() << light_position[0] << ' ' << light_position[1] << ' ' << light_position[2]);
		GL::Light light;
		light.set_position(light_position);
		const GL::Camera camera = GL::Detail::make_shadow_camera(light.get_matrix(), target, radius);
		const GL::Matrix shadow = GL::Detail::shadow_texture_matrix(camera, radius, 4096, bias);

		// Columns 0, 1 and 2: right, up and back towards the light, which is nearer.
		struct Case { unsigned axis; float distance; Vector3 expected; };
		// The target lands at depth 0.5 less the bias in texels: 0.5 − 4/4096 ≈ 0.499023.
		const float centre_depth = 0.5f-bias/4096;
		for(const Case& c: {
			// The radius maps to half the texture: radius to the right gives s = 1, radius down
			// gives t = 0, and radius towards the light gives depth 0 less the bias.
			Case{ 0, 0.0f, Vector3(0.5f, 0.5f, centre_depth) },
			Case{ 0, radius, Vector3(1.0f, 0.5f, centre_depth) },
			Case{ 1, -radius, Vector3(0.5f, 0.0f, centre_depth) },
			Case{ 2, radius, Vector3(0.5f, 0.5f, -bias/4096) } })
		{
			const Vector4 mapped = shadow*along(target, camera.get_matrix(), c.axis, c.distance);
			for(unsigned i = 0; i<3; ++i)
				EXPECT_NEAR(mapped[i], c.expected[i], 1e-5f) << "component " << i;
			EXPECT_NEAR(mapped[3], 1.0f, 1e-6f);
		}
	}
}

} // namespace
