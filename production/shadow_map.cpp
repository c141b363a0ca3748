// The stage's shadow map and the camera matrices its wrapper adds.
#include "production/shadow_map.h"

#include "gl/camera.h"
#include "gl/renderer.h"
#include "gl/scene.h"

using namespace Vyn;

ShadowMap::ShadowMap(unsigned size, GL::Scene& scene, const GL::Light& light):
	GL::ShadowMap(size, wrapper, light),
	wrapper(*this, scene)
{ }

void ShadowMap::setup_frame(GL::Renderer& renderer)
{
	// Taken before the base draws the depth, while the renderer still holds the viewer's camera;
	// the shadow pass then renders with another camera.
	view_camera = renderer.get_camera();
	GL::ShadowMap::setup_frame(renderer);
}

ShadowMap::Wrapper::Wrapper(ShadowMap& owner, GL::Scene& s):
	shadow_map(&owner),
	scene(&s)
{ }

void ShadowMap::Wrapper::setup_frame(GL::Renderer& renderer)
{
	// Frame setup and finish go straight to the scene; only render adds the matrices.
	scene->setup_frame(renderer);
}

void ShadowMap::Wrapper::finish_frame()
{
	scene->finish_frame();
}

void ShadowMap::Wrapper::render(GL::Renderer& renderer, const GL::Tag& tag) const
{
	static const GL::Tag shadow_tag("shadow");

	GL::Matrix camera_eye;
	GL::Matrix eye_camera;
	const GL::Camera* current = renderer.get_camera();
	const GL::Camera* viewing = shadow_map->view_camera;
	// Without both cameras there is nothing to relate: the identity.
	if(tag==shadow_tag && current && viewing)
	{
		// camera_eye maps the current eye space to the world through the current camera's matrix,
		// then into the viewing camera's eye space; eye_camera composes the same steps in reverse.
		camera_eye = viewing->get_view_matrix()*current->get_matrix();
		eye_camera = current->get_view_matrix()*viewing->get_matrix();
	}
	// Written through the owner's pointer despite const, so the values stay available from
	// get_camera_data after the draw.
	GL::ProgramData& data = shadow_map->shader_data;
	data.uniform("camera_eye_matrix", camera_eye);
	data.uniform("eye_camera_matrix", eye_camera);

	// Push and pop stay paired on both the normal path and the throwing path, so the scene's
	// shader data never leaks into later draws.
	renderer.push_state();
	try
	{
		renderer.add_shader_data(data);
		scene->render(renderer, tag);
	}
	catch(...)
	{
		renderer.pop_state();
		throw;
	}
	renderer.pop_state();
}
