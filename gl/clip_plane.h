// A user clip plane: the points x with a·x + b·y + c·z + d ≥ 0 are kept.
#pragma once

#include "core/vector.h"
#include "gl/matrix.h"

namespace Vyn::GL {

class ProgramData;

class ClipPlane
{
public:
	using Vector3 = LinAl::Vector<float, 3>;
	using Vector4 = LinAl::Vector<float, 4>;

private:
	Vector4 equation = Vector4(0, 0, 0, 1);

public:
	// Keeps everything.
	ClipPlane() = default;
	explicit ClipPlane(const Vector4& equation_): equation(equation_) { }
	// The plane through the point with that normal, which is not normalised.
	ClipPlane(const Vector3& point, const Vector3& normal);

	// Both setters send the new equation at once to the legacy clip unit
	// that holds the plane, if any.
	void set_equation(const Vector4& equation);
	// The normal is normalised.
	void set_plane(const Vector3& point, const Vector3& normal);
	const Vector4& get_equation() const { return equation; }

	/* Stores the equation times the matrix (as a row vector) as the uniform
	"clip_planes[index].equation", a 4-component float vector; throws what
	ProgramData::uniform throws. */
	void update_shader_data(ProgramData& data, const Matrix& matrix, unsigned index) const;

	/* Legacy mode: enables the plane on clip unit index (glClipPlane).
	unsupported_extension without GL_VYN_clipping or GL_VYN_legacy_features,
	std::out_of_range "ClipUnit::get_unit" past the last unit. */
	void bind_to(unsigned index) const;
	// Disables clip unit index when it holds a plane; throws as bind_to.
	static void unbind_from(unsigned index);

private:
	void refresh_legacy_plane() const;
};

} // namespace Vyn::GL
