// A point of view: eye placement, view and projection matrices, and the camera's data-file loader.
#pragma once

#include "core/vector.h"
#include "datafile/object_loader.h"
#include "gl/matrix.h"
#include "gl/placeable.h"

namespace Vyn::GL {

/* The placement matrix is the camera-to-world matrix; the camera looks along
its −z axis with y up.  Every setter rebuilds the view or the projection
matrix.  A setter that throws changes nothing: neither the fields nor the
matrices. */
class Camera: public Placeable
{
public:
	using Vector2 = LinAl::Vector<float, 2>;
	using Vector3 = Matrix::Vector3;
	using Vector4 = Matrix::Vector4;

	class Loader;

private:
	// What the projection matrix is made of.
	struct Lens
	{
		float field_of_view = 0.7853982f;
		float ortho_height = 0.0f;
		float aspect_ratio = 1.3333334f;
		float near_clip = 0.1f;
		float far_clip = 10.0f;
		Vector2 frustum_offset;
		float frustum_rotation = 0.0f;

		// Throws std::invalid_argument "Matrix::frustum" or "Matrix::ortho" for an empty view volume.
		Matrix projection_matrix() const;
	};

	Lens lens;
	Vector3 position;
	Vector3 look_direction = { 0.0f, 0.0f, -1.0f };
	Vector3 up_direction = { 0.0f, 1.0f, 0.0f };
	Matrix view_matrix;
	Matrix projection_matrix;

public:
	// π/4 vertically, aspect 4/3, depth 0.1 to 10, at the origin looking along −z.
	Camera();

	/* Projection setters; each throws std::invalid_argument "Matrix::frustum"
	or "Matrix::ortho" when the view volume would be empty. */
	/* Radians; 0 selects the orthographic projection.  A negative or
	non-finite angle, or one not below π, throws std::invalid_argument
	"Camera::set_field_of_view". */
	void set_field_of_view(float angle);
	// A width of 0 keeps the aspect ratio.
	void set_orthographic(float width, float height);
	void set_aspect_ratio(float ratio);
	void set_depth_clip(float near, float far);
	// In half-widths and half-heights of the view.
	void set_frustum_offset(float x, float y);
	// Radians about the view axis.
	void set_frustum_rotation(float angle);

	/* View setters.  Directions are stored normalised; a zero or non-finite
	direction, and look_at the eye point, throw std::invalid_argument with the
	setter's name ("Camera::look_at").  While the look direction is parallel
	to the up direction the view takes as up the axis along which the look
	direction is shortest (x first, then y, then z on ties). */
	void set_position(const Vector3& p);
	void set_look_direction(const Vector3& direction);
	void look_at(const Vector3& point);
	void set_up_direction(const Vector3& direction);
	// Eye, look and up from the placement columns; a zero look or up column
	// throws std::invalid_argument "Camera::set_from_matrix".
	void set_from_matrix(const Matrix& m);
	void set_matrix(const Matrix& m) override { set_from_matrix(m); }

	float get_field_of_view() const { return lens.field_of_view; }
	float get_ortho_height() const { return lens.ortho_height; }
	float get_aspect_ratio() const { return lens.aspect_ratio; }
	float get_near_clip() const { return lens.near_clip; }
	float get_far_clip() const { return lens.far_clip; }
	const Vector2& get_frustum_offset() const { return lens.frustum_offset; }
	float get_frustum_rotation() const { return lens.frustum_rotation; }
	const Vector3& get_position() const { return position; }
	const Vector3& get_look_direction() const { return look_direction; }
	const Vector3& get_up_direction() const { return up_direction; }
	const Matrix& get_view_matrix() const { return view_matrix; }
	const Matrix& get_projection_matrix() const { return projection_matrix; }

	// A world point in normalised device coordinates; the 3-component form has w = 1.
	Vector3 project(const Vector4& point) const;
	Vector3 project(const Vector3& point) const;
	/* Normalised device coordinates back to the world: w = 1 gives a point,
	w = 0 a direction; the 3-component form has w = 1.  Throws
	LinAl::not_invertible for a singular projection. */
	Vector4 unproject(const Vector4& point) const;
	Vector3 unproject(const Vector3& point) const;

	/* Loads the projection matrix into the legacy projection stack and the
	view matrix into the legacy modelview stack; throws unsupported_extension
	"GL_VYN_legacy_features" without the fixed-function pipeline. */
	void load_legacy_matrices() const;

private:
	void set_lens(const Lens& changed);
	void set_view(const Vector3& eye, const Vector3& look, const Vector3& up);
};

// Statements of a camera file; "field_of_view" is in degrees.
class Camera::Loader: public DataFile::ObjectLoader<Camera>
{
public:
	explicit Loader(Camera& camera);

private:
	void aspect_ratio(float ratio);
	void depth_clip(float near, float far);
	void field_of_view(float degrees);
	void look_at(float x, float y, float z);
	void look_direction(float x, float y, float z);
	void orthographic(float width, float height);
	void position(float x, float y, float z);
	void up_direction(float x, float y, float z);
};

} // namespace Vyn::GL
