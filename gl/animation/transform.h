// A placement as position, Euler angles and scale, with its data-file loader.
#pragma once

#include "core/vector.h"
#include "datafile/object_loader.h"
#include "gl/matrix.h"

namespace Vyn::GL {

/* The matrix is T·Rz·Ry·Rx·S: scale first, then the rotations about X, Y
and Z, then the translation.  Angles are radians.  The mask records which
of the nine numbers were given; nothing here reads it. */
class Transform
{
public:
	using Vector3 = LinAl::Vector<float, 3>;

	class Loader;

	enum ComponentMask: unsigned
	{
		POSITION_X = 1,
		POSITION_Y = 2,
		POSITION_Z = 4,
		POSITION = 7,
		EULER_X = 8,
		EULER_Y = 16,
		EULER_Z = 32,
		EULER = 56,
		SCALE_X = 64,
		SCALE_Y = 128,
		SCALE_Z = 256,
		SCALE = 448,
		ALL = 511
	};

private:
	Vector3 position;
	Vector3 euler;
	Vector3 scale = { 1.0f, 1.0f, 1.0f };
	unsigned mask = 0;

public:
	/* The inverse of to_matrix for positive scales and a Y angle strictly
	inside (−π/2, π/2); the position comes from elements 12 to 14 alone.
	The mask is ALL. */
	static Transform from_matrix(const Matrix& matrix);

	void set_position(const Vector3& p);
	void set_euler(float x, float y, float z);
	// Takes only the angles of the decomposed rotation.
	void set_rotation(float angle, const Vector3& axis);
	void set_scale(const Vector3& s);

	const Vector3& get_position() const { return position; }
	const Vector3& get_euler() const { return euler; }
	const Vector3& get_scale() const { return scale; }
	unsigned get_mask() const { return mask; }

	Matrix to_matrix() const;
};

/* Statements add to what the transform already holds.  Angles are given in
degrees. */
class Transform::Loader: public DataFile::ObjectLoader<Transform>
{
public:
	explicit Loader(Transform& transform);

private:
	void position_component(unsigned index, float value);
	void euler_component(unsigned index, float degrees);
	void scale_component(unsigned index, float value);

	void position_x(float value) { position_component(0, value); }
	void position_y(float value) { position_component(1, value); }
	void position_z(float value) { position_component(2, value); }
	void position(float x, float y, float z);
	void euler_x(float degrees) { euler_component(0, degrees); }
	void euler_y(float degrees) { euler_component(1, degrees); }
	void euler_z(float degrees) { euler_component(2, degrees); }
	void euler(float x, float y, float z);
	void rotation(float degrees, float x, float y, float z);
	void scale_x(float value) { scale_component(0, value); }
	void scale_y(float value) { scale_component(1, value); }
	void scale_z(float value) { scale_component(2, value); }
	void scale_uniform(float value);
	void scale(float x, float y, float z);
};

} // namespace Vyn::GL
