// The light's view of a shadow map's region and the matrix into its texture.
#pragma once

#include "gl/camera.h"

namespace Vyn::GL::Detail {

/* Looks along the light's placement from the target; the box of half-edge
radius around the target fills its orthographic view volume.  Throws what the
camera throws: std::invalid_argument "Camera::set_from_matrix" for a
degenerate light matrix, "Matrix::ortho" for a radius of 0. */
Camera make_shadow_camera(const Matrix& light_matrix, const Camera::Vector3& target, float radius);

/* World space to the shadow texture: x and y 0..1 across the box, z the
depth 0..1 less depth_bias/size.  Throws LinAl::not_invertible for a singular
camera placement or a radius of 0. */
Matrix shadow_texture_matrix(const Camera& camera, float radius, unsigned size, float depth_bias);

} // namespace Vyn::GL::Detail
