// The stage's shadow map: also tells the scene's shaders how the eye space of the shadow pass relates to the viewer's.
#pragma once

#include "gl/effects/shadow_map.h"
#include "gl/program_data.h"
#include "gl/renderable.h"

namespace Vyn::GL {
class Camera;
class Scene;
} // namespace Vyn::GL

/* Draws the scene through a wrapper that adds "camera_eye_matrix" (current
eye space to the viewing camera's eye space) and "eye_camera_matrix" (back) to
every draw.  In a pass tagged "shadow" they relate the renderer's camera to
the camera of the last setup_frame; in every other pass, and when either
camera is missing, both are the identity.  Scene and light are not owned. */
class ShadowMap: public Vyn::GL::ShadowMap
{
public:
	// The content of the shadow map: the scene, drawn with the camera matrices.
	class Wrapper: public Vyn::GL::Renderable
	{
	private:
		ShadowMap* shadow_map;
		Vyn::GL::Scene* scene;

	public:
		Wrapper(ShadowMap& shadow_map, Vyn::GL::Scene& scene);

		void setup_frame(Vyn::GL::Renderer& renderer) override;
		void finish_frame() override;
		// The renderer's state is popped again also when the scene throws.
		void render(Vyn::GL::Renderer& renderer, const Vyn::GL::Tag& tag) const override;
	};

private:
	Vyn::GL::ProgramData shader_data;
	Wrapper wrapper;
	const Vyn::GL::Camera* view_camera = nullptr;

public:
	ShadowMap(unsigned size, Vyn::GL::Scene& scene, const Vyn::GL::Light& light);

	// The two camera matrices as the last draw of the scene set them.
	const Vyn::GL::ProgramData& get_camera_data() const { return shader_data; }

	// Takes the renderer's camera as the viewing camera, then draws the depth as the base does.
	void setup_frame(Vyn::GL::Renderer& renderer) override;
};
