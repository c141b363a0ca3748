// Shadows from one light: a depth texture drawn from the light once per frame and read by the content's shaders.
#pragma once

#include "gl/camera.h"
#include "gl/effects/effect.h"
#include "gl/framebuffer.h"
#include "gl/program_data.h"
#include "gl/texture_2d.h"

namespace Vyn::GL {

class Light;

/* setup_frame draws the content's depth, seen from the light, into a square
depth texture in the pass "shadow", once per frame; render in an enabled pass
binds that texture on a reserved unit and adds the uniforms "shadow" (the
unit), "shd_eye_matrix" (eye space of the viewing camera to shadow-texture
space) and "shadow_darkness".  The shadowed region is the box of half-edge
radius around the target.  Content and light are not owned. */
class ShadowMap: public Effect
{
private:
	unsigned size;
	const Light& light;
	Framebuffer framebuffer;
	Matrix shadow_matrix;
	Texture2D depth_texture;
	Camera::Vector3 target;
	float radius = 1.0f;
	float depth_bias = 4.0f;
	// render writes the unit and the eye matrix of each draw.
	mutable ProgramData shader_data;
	// The depth texture is up to date for this frame.
	bool rendered = false;

public:
	/* Needs framebuffer objects and GL_ARB_shadow (unsupported_extension);
	throws framebuffer_incomplete when the GL refuses the depth-only target. */
	ShadowMap(unsigned size, Renderable& content, const Light& light);

	/* Takes effect at the next frame.  A radius that is not a positive finite
	number throws std::invalid_argument "ShadowMap::set_target"; nothing
	changes then. */
	void set_target(const Camera::Vector3& target, float radius);
	// 0..1, else std::invalid_argument "ShadowMap::set_darkness" with the old value kept.
	void set_darkness(float darkness);
	// In texels of depth; below 0 (or NaN) std::invalid_argument "ShadowMap::set_depth_bias".
	void set_depth_bias(float bias);

	const Matrix& get_shadow_matrix() const { return shadow_matrix; }
	const Texture2D& get_depth_texture() const { return depth_texture; }
	// "shadow", "shd_eye_matrix" and "shadow_darkness" as the last render left them.
	const ProgramData& get_shader_data() const { return shader_data; }

	/* Draws the depth texture unless it was drawn in this frame.  The
	framebuffer current before is bound again, and the renderer's state popped,
	also when drawing throws; a frame whose drawing failed is drawn again at the
	next call.  Throws LinAl::not_invertible for a light matrix that does not
	invert. */
	void setup_frame(Renderer& renderer) override;
	// Ends the frame: the next setup_frame draws again.
	void finish_frame() override;
	// Outside the enabled passes the content is drawn plainly.
	void render(Renderer& renderer, const Tag& tag) const override;
};

} // namespace Vyn::GL
