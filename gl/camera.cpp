// A point of view: eye placement, view and projection matrices, and the camera's data-file loader.
#include "gl/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "gl/detail/degrees.h"
#include "gl/detail/vector_math.h"
#include "gl/matrix_stack.h"

namespace Vyn::GL {

namespace {

using Vector3 = Camera::Vector3;
using Detail::cross;
using Detail::length;

Vector3 difference(const Vector3& a, const Vector3& b)
{
	return Vector3(a[0]-b[0], a[1]-b[1], a[2]-b[2]);
}

/* Scaled by the largest component first, so that neither tiny nor huge
vectors square to 0 or infinity.  Throws std::invalid_argument(refusing)
for a zero or non-finite vector. */
Vector3 normalised(const Vector3& v, const char* refusing)
{
	if(!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
		throw std::invalid_argument(refusing);
	// Dividing by the largest magnitude brings every component into [-1, 1], with one of them at
	// ±1, so the length computed next is at least 1 and cannot underflow.
	float largest = std::max({ std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2]) });
	if(largest==0.0f)
		throw std::invalid_argument(refusing);
	return Detail::divided_by_length(Vector3(v[0]/largest, v[1]/largest, v[2]/largest));
}

// The unit axis along which the direction is shortest, the first on ties.
Vector3 least_aligned_axis(const Vector3& direction)
{
	// For example, the direction (0.6, 0, -0.8) picks y, giving (0, 1, 0).
	unsigned axis = 0;
	for(unsigned i=1; i<3; ++i)
		if(std::fabs(direction[i])<std::fabs(direction[axis]))
			axis = i;
	Vector3 result;
	result[axis] = 1.0f;
	return result;
}

/* look × up for unit vectors, normalised; while the two are parallel (up to
float rounding) the cross product has no direction, and another up is taken. */
Vector3 right_direction(const Vector3& look, const Vector3& up)
{
	Vector3 right = cross(look, up);
	// The negated test also treats a NaN length as parallel.
	if(!(length(right)>1e-6f))
		right = cross(look, least_aligned_axis(look));
	return normalised(right, "Camera::right_direction");
}

} // namespace

Matrix Camera::Lens::projection_matrix() const
{
	// A field of view of 0 selects the orthographic size; otherwise h is the half-height at the
	// near plane. For example, π/4 with a near clip of 0.1 gives h = tan(π/8)·0.1 ≈ 0.0414.
	float h = (field_of_view!=0.0f ? std::tan(field_of_view/2)*near_clip : ortho_height/2);
	float w = h*aspect_ratio;
	// Offsets are in half-widths: an x offset of 0.5 shifts the window from [-w, w] to [-0.5w,
	// 1.5w].
	float left = w*(frustum_offset[0]-1);
	float right = w*(frustum_offset[0]+1);
	float bottom = h*(frustum_offset[1]-1);
	float top = h*(frustum_offset[1]+1);

	Matrix projection = (field_of_view>0.0f
		? Matrix::frustum(left, right, bottom, top, near_clip, far_clip)
		: Matrix::ortho(left, right, bottom, top, near_clip, far_clip));
	// Rotating after the projection turns the image about the view axis.
	return Matrix::rotation(frustum_rotation, Vector3(0, 0, 1))*projection;
}

Camera::Camera()
{
	// Builds both matrices from the default fields, so the getters are valid right after
	// construction.
	set_lens(lens);
	set_view(position, look_direction, up_direction);
}

// The matrix is made before anything is stored, so a refused lens leaves the camera as it was.
void Camera::set_lens(const Lens& changed)
{
	projection_matrix = changed.projection_matrix();
	lens = changed;
}

void Camera::set_field_of_view(float angle)
{
	// Also refuses NaN and infinity.
	if(!(angle>=0.0f && angle<std::numbers::pi_v<float>))
		throw std::invalid_argument("Camera::set_field_of_view");
	Lens changed = lens;
	changed.field_of_view = angle;
	set_lens(changed);
}

void Camera::set_orthographic(float width, float height)
{
	Lens changed = lens;
	changed.field_of_view = 0.0f;
	changed.ortho_height = height;
	// For example, width 8 and height 6 give an aspect ratio of 4/3; the height is the full
	// height, and projection_matrix halves it.
	if(width!=0.0f)
		changed.aspect_ratio = width/height;
	set_lens(changed);
}

void Camera::set_aspect_ratio(float ratio)
{
	Lens changed = lens;
	changed.aspect_ratio = ratio;
	set_lens(changed);
}

void Camera::set_depth_clip(float near, float far)
{
	Lens changed = lens;
	changed.near_clip = near;
	changed.far_clip = far;
	set_lens(changed);
}

void Camera::set_frustum_offset(float x, float y)
{
	Lens changed = lens;
	changed.frustum_offset = Vector2(x, y);
	set_lens(changed);
}

void Camera::set_frustum_rotation(float angle)
{
	Lens changed = lens;
	changed.frustum_rotation = angle;
	set_lens(changed);
}

void Camera::set_position(const Vector3& p)
{
	// The stored look and up directions are already normalised.
	set_view(p, look_direction, up_direction);
}

void Camera::set_look_direction(const Vector3& direction)
{
	set_view(position, normalised(direction, "Camera::set_look_direction"), up_direction);
}

void Camera::look_at(const Vector3& point)
{
	// A point equal to the eye gives a zero difference, which normalised refuses.
	set_view(position, normalised(difference(point, position), "Camera::look_at"), up_direction);
}

void Camera::set_up_direction(const Vector3& direction)
{
	set_view(position, look_direction, normalised(direction, "Camera::set_up_direction"));
}

void Camera::set_from_matrix(const Matrix& m)
{
	// Column 2 of the placement is −look and column 1 is up, matching the layout set_view builds;
	// the translation is column 3.
	Vector3 look = normalised(Vector3(-m[8], -m[9], -m[10]), "Camera::set_from_matrix");
	Vector3 up = normalised(Vector3(m[4], m[5], m[6]), "Camera::set_from_matrix");
	set_view(Vector3(m[12], m[13], m[14]), look, up);
}

// Both matrices are made before anything is stored.
void Camera::set_view(const Vector3& eye, const Vector3& look, const Vector3& up)
{
	// true_up is a unit vector perpendicular to both, because right and look are unit and
	// perpendicular; the stored up is the caller's direction, not true_up.
	Vector3 right = right_direction(look, up);
	Vector3 true_up = cross(right, look);
	const float columns[16] = {
		right[0], right[1], right[2], 0.0f,
		true_up[0], true_up[1], true_up[2], 0.0f,
		-look[0], -look[1], -look[2], 0.0f,
		eye[0], eye[1], eye[2], 1.0f };
	// The columns hold right, up, the backward axis and the eye, so this is the camera-to-world
	// placement, and its inverse is the view matrix.
	Matrix placement(columns);
	view_matrix = placement.inverse();
	matrix = placement;
	position = eye;
	look_direction = look;
	up_direction = up;
}

Camera::Vector3 Camera::project(const Vector4& point) const
{
	Vector4 clip = projection_matrix*(view_matrix*point);
	// Divides by the clip w to reach normalised device coordinates.
	return Vector3(clip[0]/clip[3], clip[1]/clip[3], clip[2]/clip[3]);
}

Camera::Vector3 Camera::project(const Vector3& point) const
{
	return project(Vector4(point[0], point[1], point[2], 1.0f));
}

Camera::Vector4 Camera::unproject(const Vector4& point) const
{
	// Only x, y and z of the point go through the inverse projection, with w set to 1, which gives
	// an eye-space point after the division.
	Vector4 eye = projection_matrix.inverse()*Vector4(point[0], point[1], point[2], 1.0f);
	// The caller's w is put back before the placement is applied, so w = 0 drops the eye
	// translation and yields a direction.
	return matrix*Vector4(eye[0]/eye[3], eye[1]/eye[3], eye[2]/eye[3], point[3]);
}

Camera::Vector3 Camera::unproject(const Vector3& point) const
{
	Vector4 world = unproject(Vector4(point[0], point[1], point[2], 1.0f));
	return Vector3(world[0], world[1], world[2]);
}

void Camera::load_legacy_matrices() const
{
	// Replaces the top of each legacy stack with the camera's matrix.
	MatrixStack::legacy_projection().set_top(projection_matrix);
	MatrixStack::legacy_modelview().set_top(view_matrix);
}

Camera::Loader::Loader(Camera& camera):
	DataFile::ObjectLoader<Camera>(camera)
{
	// Each statement name maps to a loader method whose parameters are the statement's arguments.
	add("aspect_ratio", &Loader::aspect_ratio);
	add("depth_clip", &Loader::depth_clip);
	add("field_of_view", &Loader::field_of_view);
	add("look_at", &Loader::look_at);
	add("look_direction", &Loader::look_direction);
	add("orthographic", &Loader::orthographic);
	add("position", &Loader::position);
	add("up_direction", &Loader::up_direction);
}

void Camera::Loader::aspect_ratio(float ratio)
{
	obj.set_aspect_ratio(ratio);
}

void Camera::Loader::depth_clip(float near, float far)
{
	obj.set_depth_clip(near, far);
}

void Camera::Loader::field_of_view(float degrees)
{
	// The file's angle is in degrees and is converted before set_field_of_view checks its range.
	obj.set_field_of_view(Detail::radians_from_degrees(degrees));
}

void Camera::Loader::look_at(float x, float y, float z)
{
	obj.look_at(Vector3(x, y, z));
}

void Camera::Loader::look_direction(float x, float y, float z)
{
	obj.set_look_direction(Vector3(x, y, z));
}

void Camera::Loader::orthographic(float width, float height)
{
	obj.set_orthographic(width, height);
}

void Camera::Loader::position(float x, float y, float z)
{
	obj.set_position(Vector3(x, y, z));
}

void Camera::Loader::up_direction(float x, float y, float z)
{
	obj.set_up_direction(Vector3(x, y, z));
}

} // namespace Vyn::GL
