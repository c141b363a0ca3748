// A placement as position, Euler angles and scale, with its data-file loader.
#include "gl/animation/transform.h"

#include <cmath>

#include "gl/detail/degrees.h"

namespace Vyn::GL {

namespace {

// Built where used, so that inlined rotations see constant axes.
Transform::Vector3 x_axis() { return Transform::Vector3(1, 0, 0); }
Transform::Vector3 y_axis() { return Transform::Vector3(0, 1, 0); }
Transform::Vector3 z_axis() { return Transform::Vector3(0, 0, 1); }

} // namespace

// Each angle is read off and its rotation taken away before the next one.
[[gnu::flatten]] Transform Transform::from_matrix(const Matrix& m)
{
	Transform result;
	result.position = Vector3(m[12], m[13], m[14]);

	// Z is read first because Rz is the outermost rotation in T·Rz·Ry·Rx·S; multiplying on the
	// left by Rz(−z) takes it off and leaves Ry·Rx·S for the next step.
	float z = std::atan2(m[1], m[0]);
	Matrix m1 = Matrix::rotation(-z, z_axis())*m;
	float y = std::atan2(-m1[2], m1[0]);
	Matrix m2 = Matrix::rotation(-y, y_axis())*m1;
	// With Rz and Ry taken off, what remains is Rx·S, so this angle leaves m3 as the bare scale.
	float x = std::atan2(m2[6], m2[5]);
	Matrix m3 = Matrix::rotation(-x, x_axis())*m2;

	result.euler = Vector3(x, y, z);
	// m3 is S alone, so its diagonal holds the three scales.
	result.scale = Vector3(m3[0], m3[5], m3[10]);
	result.mask = ALL;
	return result;
}

void Transform::set_position(const Vector3& p)
{
	position = p;
	mask |= POSITION;
}

void Transform::set_euler(float x, float y, float z)
{
	euler = Vector3(x, y, z);
	mask |= EULER;
}

void Transform::set_rotation(float angle, const Vector3& axis)
{
	euler = from_matrix(Matrix::rotation(angle, axis)).euler;
	mask |= EULER;
}

void Transform::set_scale(const Vector3& s)
{
	scale = s;
	mask |= SCALE;
}

[[gnu::flatten]] Matrix Transform::to_matrix() const
{
	Matrix result;
	result.translate(position);
	// The calls follow the product from left to right; from_matrix removes the rotations in this
	// same Z, Y, X order.
	result.rotate(euler[2], z_axis());
	result.rotate(euler[1], y_axis());
	result.rotate(euler[0], x_axis());
	result.scale(scale);
	return result;
}


Transform::Loader::Loader(Transform& transform):
	DataFile::ObjectLoader<Transform>(transform)
{
	add("position_x", &Loader::position_x);
	add("position_y", &Loader::position_y);
	add("position_z", &Loader::position_z);
	add("position", &Loader::position);
	add("euler_x", &Loader::euler_x);
	add("euler_y", &Loader::euler_y);
	add("euler_z", &Loader::euler_z);
	add("euler", &Loader::euler);
	add("rotation", &Loader::rotation);
	add("scale_x", &Loader::scale_x);
	add("scale_y", &Loader::scale_y);
	add("scale_z", &Loader::scale_z);
	add("scale", &Loader::scale_uniform);
	// Both a one-number and a three-number "scale" statement are registered; the one-number form
	// sets a uniform scale.
	add("scale", &Loader::scale);
}

void Transform::Loader::position_component(unsigned index, float value)
{
	obj.position[index] = value;
	// Shifting the X bit by the index picks the component's bit: index 2 gives POSITION_X<<2 = 4 =
	// POSITION_Z.
	obj.mask |= POSITION_X<<index;
}

void Transform::Loader::euler_component(unsigned index, float degrees)
{
	// Stored angles are radians while the file gives degrees, as with the whole-vector euler and
	// rotation statements; EULER_X<<1 = 16 marks EULER_Y.
	obj.euler[index] = Detail::radians_from_degrees(degrees);
	obj.mask |= EULER_X<<index;
}

void Transform::Loader::scale_component(unsigned index, float value)
{
	obj.scale[index] = value;
	obj.mask |= SCALE_X<<index;
}

void Transform::Loader::position(float x, float y, float z)
{
	obj.set_position(Vector3(x, y, z));
}

void Transform::Loader::euler(float x, float y, float z)
{
	using Detail::radians_from_degrees;
	obj.set_euler(radians_from_degrees(x), radians_from_degrees(y), radians_from_degrees(z));
}

void Transform::Loader::rotation(float degrees, float x, float y, float z)
{
	obj.set_rotation(Detail::radians_from_degrees(degrees), Vector3(x, y, z));
}

void Transform::Loader::scale_uniform(float value)
{
	obj.set_scale(Vector3(value, value, value));
}

void Transform::Loader::scale(float x, float y, float z)
{
	obj.set_scale(Vector3(x, y, z));
}

} // namespace Vyn::GL
