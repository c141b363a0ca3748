/*
 * Deletes the members a scene adopted and culls renderables against a camera's view volume.
 * prepare_culling stores the eye matrix and six eye-space planes in mutable members. is_culled
 * then moves each bounding-sphere centre into eye space and tests it against those planes, so
 * prepare_culling has to run first within each render. The view volume is built as symmetric
 * around the view axis for both perspective and orthographic cameras.
 */
#include "gl/scene.h"

#include <algorithm>
#include <cmath>

#include "gl/camera.h"
#include "gl/renderer.h"

namespace Vyn::GL {

namespace {

void set_plane(float* plane, float a, float b, float c, float d)
{
	plane[0] = a;
	plane[1] = b;
	plane[2] = c;
	plane[3] = d;
}

// The largest scale the matrix applies to any axis, so that a sphere scaled
// by it holds the transformed sphere.
float get_radius_scale(const Matrix& matrix)
{
	// Each of the first three columns is the image of one axis, and the longest one is taken: a
	// scale of (2, 1, 3) gives 3.
	float largest = 0.0f;
	for(unsigned column = 0; column < 3; ++column)
	{
		const float x = matrix[column*4], y = matrix[column*4 + 1], z = matrix[column*4 + 2];
		largest = std::max(largest, x*x + y*y + z*z);
	}
	return std::sqrt(largest);
}

} // namespace

Scene::~Scene()
{
	for(Renderable* renderable: owned_renderables)
		delete renderable;
}

void Scene::adopt(Renderable& renderable)
{
	owned_renderables.push_back(&renderable);
}

bool Scene::prepare_culling(const Renderer& renderer) const
{
	return prepare_culling(renderer.get_camera(), renderer.get_matrix());
}

bool Scene::prepare_culling(const Camera* camera, const Matrix& eye_matrix) const
{
	if(!camera)
		return false;

	culling_matrix = eye_matrix;
	const float aspect = camera->get_aspect_ratio();
	if(camera->get_field_of_view() != 0.0f)
	{
		// With t the tangent of half the field of view, the top plane is y + t·z = 0, divided by s
		// = √(t²+1) so that d is a true distance; at 90° this gives t = 1 and (0, 0.707, 0.707,
		// 0), and the point (0, 2, -1) gives d = 0.707, which lies outside.
		const float t = std::tan(camera->get_field_of_view()/2.0f);
		const float s = std::sqrt(t*t + 1.0f);
		// The side planes use the horizontal half-angle tangent u = t·aspect in the same way.
		const float u = t*aspect;
		const float v = std::sqrt(u*u + 1.0f);
		set_plane(frustum_planes[0], 0.0f, 1.0f/s, t/s, 0.0f);
		set_plane(frustum_planes[1], 0.0f, -1.0f/s, t/s, 0.0f);
		set_plane(frustum_planes[2], 1.0f/v, 0.0f, u/v, 0.0f);
		set_plane(frustum_planes[3], -1.0f/v, 0.0f, u/v, 0.0f);
	}
	else
	{
		// Orthographic planes are flat walls at ±h and ±w, where w = h·aspect; for example y - h >
		// 0 lies above the top edge.
		const float h = camera->get_ortho_height()/2.0f;
		const float w = h*aspect;
		set_plane(frustum_planes[0], 0.0f, 1.0f, 0.0f, -h);
		set_plane(frustum_planes[1], 0.0f, -1.0f, 0.0f, -h);
		set_plane(frustum_planes[2], 1.0f, 0.0f, 0.0f, -w);
		set_plane(frustum_planes[3], -1.0f, 0.0f, 0.0f, -w);
	}
	// The eye looks down -z, so the far plane gives -z - far and the near plane gives z + near;
	// with near 1, a point at z = -0.5 gives 0.5 and is culled.
	set_plane(frustum_planes[4], 0.0f, 0.0f, -1.0f, -camera->get_far_clip());
	set_plane(frustum_planes[5], 0.0f, 0.0f, 1.0f, camera->get_near_clip());
	return true;
}

bool Scene::is_culled(const Renderable& renderable) const
{
	const Matrix* matrix = renderable.get_matrix();
	const Bounds::Sphere* sphere = renderable.get_bounding_sphere();
	if(!matrix || !sphere)
		return false;

	const Matrix::Vector4 center(sphere->center[0], sphere->center[1], sphere->center[2], 1.0f);
	// The centre goes through the renderable's matrix and then the saved eye matrix; w stays 1, so
	// each plane's d term counts once.
	const Matrix::Vector4 p = culling_matrix*(*matrix*center);
	const float radius = sphere->radius*get_radius_scale(*matrix);
	const float radius_squared = radius*radius;
	for(const float* plane: frustum_planes)
	{
		const float d = plane[0]*p[0] + plane[1]*p[1] + plane[2]*p[2] + plane[3]*p[3];
		// d > 0 together with d² > r² means d > r, so the whole sphere lies beyond the plane: with
		// r = 1, d = 1.5 culls the renderable, while d = 0.5 keeps it because the sphere straddles
		// the plane.
		if(d > 0.0f && d*d > radius_squared)
			return true;
	}
	return false;
}

} // namespace Vyn::GL
