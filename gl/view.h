// The top of one frame's drawing: a framebuffer cleared and drawn into by its content, seen through a camera.
#pragma once

#include <vector>

#include <sigc++/sigc++.h>

namespace Vyn::GL {

class Camera;
class Framebuffer;
class Renderable;

/* Nothing is owned: the framebuffer, the camera, the content and the
synchronized cameras must outlive their use here.  A null camera or content
is a valid state.  Views are destroyed through their own type; connections to
their member functions end with them. */
class View: public sigc::trackable
{
protected:
	Framebuffer& target;
	Camera* camera = nullptr;
	Renderable* content = nullptr;
	// Only given the aspect ratio, never drawn with.
	std::vector<Camera*> synchronized_cameras;

public:
	explicit View(Framebuffer& target);
	View(const View&) = delete;
	View& operator=(const View&) = delete;

	// The target's stored size (for the system framebuffer, the viewport at its first use).
	virtual unsigned get_width() const;
	virtual unsigned get_height() const;

	/* Binds the target and clears its colour and depth (unbinding any depth
	test, whose write mask would hold the clear back); with content, has it
	draw the empty tag for one frame through a renderer of the camera.  The
	system framebuffer is current again afterwards, also when the content
	throws, which passes the exception on (finish_frame is then not called). */
	virtual void render();

	/* Gives a non-null camera the ratio of get_width to get_height.  Wherever a
	view passes a ratio on, a height of 0 leaves the cameras' ratios as they
	are; a width of 0 gives 0, which a camera refuses as an empty view volume
	(std::invalid_argument). */
	void set_camera(Camera* camera);
	void set_content(Renderable* content);
	// Gives the camera that ratio now, and a WindowView on every resize; there is no removal.
	void synchronize_camera_aspect(Camera& camera);

	Framebuffer& get_target() const { return target; }
	Camera* get_camera() const { return camera; }
	Renderable* get_content() const { return content; }

protected:
	// The ratio to the camera, then to every synchronized camera in order.
	void update_aspect(unsigned width, unsigned height);
};

} // namespace Vyn::GL
