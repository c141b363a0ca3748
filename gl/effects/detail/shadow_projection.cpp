/*
 * Places an orthographic light camera on a box of half-edge radius and derives the
 * world-to-texture matrix from that camera.
 */
#include "gl/effects/detail/shadow_projection.h"

namespace Vyn::GL::Detail {

Camera make_shadow_camera(const Matrix& light_matrix, const Camera::Vector3& target, float radius)
{
	Camera camera;
	camera.set_from_matrix(light_matrix);
	camera.set_position(target);
	camera.set_orthographic(2*radius, 2*radius);
	camera.set_depth_clip(-radius, radius);
	return camera;
}

Matrix shadow_texture_matrix(const Camera& camera, float radius, unsigned size, float depth_bias)
{
	Matrix texture_to_world = camera.get_matrix();
	texture_to_world.scale({ 2*radius, 2*radius, -2*radius });
	// Texture 0..1 shifts to −0.5..0.5 and scales to −radius..radius in camera space; the inverse
	// maps world to texture.
	texture_to_world.translate({ -0.5f, -0.5f, depth_bias/size-0.5f });
	return texture_to_world.inverse();
}

} // namespace Vyn::GL::Detail
