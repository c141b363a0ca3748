// A renderable collection of renderables, with frustum culling of its members.
#pragma once

#include <vector>

#include "gl/matrix.h"
#include "gl/renderable.h"

namespace Vyn::GL {

class Camera;
class Renderer;

/* Members loaded by the scene itself are owned by it and deleted with it;
members added from outside are not. */
class Scene: public Renderable
{
public:
	// Defined by the animation library (gl/animation/scene_loader.h): it makes animated objects.
	class Loader;

private:
	std::vector<Renderable*> owned_renderables;
	// Scratch of the render in progress, saved by prepare_culling.
	mutable Matrix culling_matrix;
	// Eye-space planes (a, b, c, d), normals pointing out of the view volume:
	// top, bottom, right, left, far, near.
	mutable float frustum_planes[6][4] = { };

public:
	Scene() = default;
	Scene(const Scene&) = delete;
	Scene& operator=(const Scene&) = delete;
	~Scene() override;

	virtual void add(Renderable& renderable) = 0;
	virtual void remove(Renderable& renderable) = 0;

	/* Saves the camera's symmetric view volume and the eye matrix for
	is_culled; false, saving nothing, when there is no camera. */
	bool prepare_culling(const Camera* camera, const Matrix& eye_matrix) const;
	// With the camera and eye matrix of the renderer's current state.
	bool prepare_culling(const Renderer& renderer) const;
	/* Whether the renderable's bounding sphere lies wholly outside one of the
	saved planes.  A renderable without a matrix or a sphere is never culled. */
	bool is_culled(const Renderable& renderable) const;

protected:
	// Takes ownership of a member the scene created itself.
	void adopt(Renderable& renderable);
};

} // namespace Vyn::GL
