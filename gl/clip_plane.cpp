/*
 * Holds a clip plane as a plane equation and sends it either to a fixed-function clip plane or,
 * transformed by a matrix, to a program's uniform array. bind_to records the plane in a clip unit,
 * and enables and loads that unit only when the record changes. set_equation and set_plane reload
 * whichever unit currently holds the plane.
 */
#include "gl/clip_plane.h"

#include <cmath>

#include "gl/clip_unit.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/program_data.h"
#include "gl/state.h"
#include "strings/format.h"

namespace Vyn::GL {

namespace {

float dot(const ClipPlane::Vector3& a, const ClipPlane::Vector3& b)
{
	return a[0]*b[0]+a[1]*b[1]+a[2]*b[2];
}

ClipPlane::Vector4 plane_equation(const ClipPlane::Vector3& point, const ClipPlane::Vector3& normal)
{
	// Gives n·x + d = 0 with d = −point·normal; for example, point (0, 0, 2) with normal (0, 0, 1)
	// gives (0, 0, 1, −2).
	return ClipPlane::Vector4(normal[0], normal[1], normal[2], -dot(point, normal));
}

void send_equation(unsigned unit, const ClipPlane::Vector4& equation)
{
	// glClipPlane takes doubles, so the floats are widened.
	const double values[] = { equation[0], equation[1], equation[2], equation[3] };
	glClipPlane(GL_CLIP_PLANE0+unit, values);
}

} // namespace

ClipPlane::ClipPlane(const Vector3& point, const Vector3& normal):
	equation(plane_equation(point, normal))
{ }

void ClipPlane::set_equation(const Vector4& equation_)
{
	equation = equation_;
	refresh_legacy_plane();
}

void ClipPlane::set_plane(const Vector3& point, const Vector3& normal)
{
	const float length = std::sqrt(dot(normal, normal));
	equation = plane_equation(point, Vector3(normal[0]/length, normal[1]/length, normal[2]/length));
	refresh_legacy_plane();
}

void ClipPlane::refresh_legacy_plane() const
{
	// Only a plane bound to a unit is sent; an unbound plane keeps the new equation until its next
	// bind_to.
	if(const ClipUnit* unit = ClipUnit::find_unit(*this))
		send_equation(unit->get_index(), equation);
}

void ClipPlane::update_shader_data(ProgramData& data, const Matrix& matrix, unsigned index) const
{
	Vector4 transformed;
	for(unsigned i = 0; i<4; ++i)
		transformed[i] = equation[0]*matrix(0, i)+equation[1]*matrix(1, i)+equation[2]*matrix(2, i)+equation[3]*matrix(3, i);
	data.uniform(format("clip_planes[%d].equation", index), transformed);
}

void ClipPlane::bind_to(unsigned index) const
{
	const ExtensionRequirement clipping(VYN_clipping);
	const ExtensionRequirement legacy(VYN_legacy_features);
	ClipUnit& unit = ClipUnit::get_unit(index);
	// An unchanged record means the plane is already enabled and loaded at that unit.
	if(!unit.set_current(this))
		return;
	enable(GL_CLIP_PLANE0+unit.get_index());
	send_equation(unit.get_index(), equation);
}

void ClipPlane::unbind_from(unsigned index)
{
	if(ClipUnit::get_unit(index).set_current(nullptr))
		disable(GL_CLIP_PLANE0+index);
}

} // namespace Vyn::GL
