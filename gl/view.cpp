#include "gl/view.h"

#include <GL/gl.h>

#include "gl/camera.h"
#include "gl/depth_test.h"
#include "gl/framebuffer.h"
#include "gl/renderable.h"
#include "gl/renderer.h"
#include "gl/tag.h"

namespace Vyn::GL {

namespace {

// Makes the system framebuffer current when a frame ends, however it ends.
struct SystemFramebufferOnExit
{
	SystemFramebufferOnExit() = default;
	SystemFramebufferOnExit(const SystemFramebufferOnExit&) = delete;
	SystemFramebufferOnExit& operator=(const SystemFramebufferOnExit&) = delete;
	~SystemFramebufferOnExit() { Framebuffer::unbind(); }
};

// A minimised window has no height; the camera keeps the last real ratio.
void give_aspect(Camera& camera, unsigned width, unsigned height)
{
	if(height)
		camera.set_aspect_ratio(static_cast<float>(width)/static_cast<float>(height));
}

} // namespace

View::View(Framebuffer& target_):
	target(target_)
{ }

unsigned View::get_width() const
{
	return target.get_width();
}

unsigned View::get_height() const
{
	return target.get_height();
}

void View::render()
{
	target.bind();
	SystemFramebufferOnExit unbind_at_exit;
	// A depth test left bound without writes by the last frame would keep the clear from the depth buffer.
	DepthTest::unbind();
	target.clear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
	if(!content)
		return;

	// Declared after the guard, so the renderer ends its frame before the unbind.
	Renderer renderer(camera);
	content->setup_frame(renderer);
	content->render(renderer, Tag());
	content->finish_frame();
}

void View::set_camera(Camera* new_camera)
{
	camera = new_camera;
	if(camera)
		give_aspect(*camera, get_width(), get_height());
}

void View::set_content(Renderable* new_content)
{
	content = new_content;
}

void View::synchronize_camera_aspect(Camera& synchronized)
{
	synchronized_cameras.push_back(&synchronized);
	give_aspect(synchronized, get_width(), get_height());
}

void View::update_aspect(unsigned width, unsigned height)
{
	if(camera)
		give_aspect(*camera, width, height);
	for(Camera* synchronized: synchronized_cameras)
		give_aspect(*synchronized, width, height);
}

} // namespace Vyn::GL
