/*
 * Renders the content's depth, seen from the light, into a square depth texture once per frame and
 * lets enabled passes sample it. The constructor ties a comparing depth texture to a depth-only
 * framebuffer. setup_frame derives a light camera and a texture matrix from target, radius, size
 * and depth_bias, draws the "shadow" pass and sets rendered; finish_frame clears that flag again.
 * render binds the texture on a reserved unit and publishes the uniforms through shader_data. The
 * two scope classes undo depth testing and the texture binding even when a draw throws.
 */
#include "gl/effects/shadow_map.h"

#include <GL/gl.h>

#include <cmath>
#include <stdexcept>

#include "gl/binding_guard.h"
#include "gl/depth_test.h"
#include "gl/effects/detail/shadow_projection.h"
#include "gl/effects/detail/state_scope.h"
#include "gl/light.h"
#include "gl/renderer.h"

namespace Vyn::GL {

namespace {

// The pass tag handed to the content's render for the depth draw in setup_frame.
const Tag shadow_pass("shadow");

// Turns depth testing off again however the depth draw ends.
class DepthTestScope
{
public:
	DepthTestScope() { DepthTest::lequal().bind(); }
	~DepthTestScope() { DepthTest::unbind(); }
	DepthTestScope(const DepthTestScope&) = delete;
	DepthTestScope& operator=(const DepthTestScope&) = delete;
};

// Binds the depth texture to a unit for shaders only (it may lie beyond the
// fixed-function units) and empties the unit again however the draw ends.
class ShaderTextureScope
{
private:
	unsigned unit;

public:
	ShaderTextureScope(const Texture& texture, unsigned u): unit(u) { texture.bind_to(unit, false); }
	~ShaderTextureScope() { Texture::unbind_from(unit); }
	ShaderTextureScope(const ShaderTextureScope&) = delete;
	ShaderTextureScope& operator=(const ShaderTextureScope&) = delete;
};

} // namespace

ShadowMap::ShadowMap(unsigned s, Renderable& c, const Light& l):
	Effect(c),
	size(s),
	light(l)
{
	// With compare mode on, a lookup tests the reference depth against the stored one using LEQUAL
	// and returns the result. LINEAR blends the results of neighbouring texels. Only one level is
	// stored, which matches a minification filter that uses no mipmaps.
	depth_texture.set_min_filter(LINEAR);
	depth_texture.set_compare_enabled(true);
	depth_texture.set_compare_func(LEQUAL);
	// Clamping keeps lookups past the edge of the shadowed box from wrapping to the opposite side
	// of the texture.
	depth_texture.set_wrap(CLAMP_TO_EDGE);
	depth_texture.storage(DEPTH_COMPONENT, size, size, 1);
	framebuffer.attach(DEPTH_ATTACHMENT, depth_texture, 0);
	framebuffer.require_complete();
	// Uses the checked setter so that "shadow_darkness" exists in shader_data before the first
	// render.
	set_darkness(0.7f);
}

void ShadowMap::set_target(const Camera::Vector3& t, float r)
{
	// The test is written negated so that NaN, which fails every comparison, is rejected as well;
	// infinity fails isfinite.
	if(!(r>0.0f && std::isfinite(r)))
		throw std::invalid_argument("ShadowMap::set_target");
	target = t;
	radius = r;
}

void ShadowMap::set_darkness(float darkness)
{
	// The negated range test also rejects NaN.
	if(!(darkness>=0.0f && darkness<=1.0f))
		throw std::invalid_argument("ShadowMap::set_darkness");
	shader_data.uniform("shadow_darkness", darkness);
}

void ShadowMap::set_depth_bias(float bias)
{
	if(!(bias>=0.0f))
		throw std::invalid_argument("ShadowMap::set_depth_bias");
	depth_bias = bias;
}

void ShadowMap::setup_frame(Renderer& renderer)
{
	// A second call in the same frame returns before the content is touched.
	if(rendered)
		return;

	content.setup_frame(renderer);
	const Camera camera = Detail::make_shadow_camera(light.get_matrix(), target, radius);
	// Both values are recomputed on every frame that draws, so a new target, radius or bias takes
	// effect here.
	shadow_matrix = Detail::shadow_texture_matrix(camera, radius, size, depth_bias);

	{
		// The guards unwind in reverse order: the renderer state pops first, then depth testing
		// goes off, then the previous framebuffer is bound again.
		BindingGuard<Framebuffer> bind(&framebuffer);
		DepthTestScope depth_test;
		framebuffer.clear(GL_DEPTH_BUFFER_BIT);
		Detail::StateScope state(renderer);
		renderer.set_camera(camera);
		renderer.render(content, shadow_pass);
	}
	// Only now: a draw that threw is tried again rather than skipped for good.
	rendered = true;
}

void ShadowMap::finish_frame()
{
	content.finish_frame();
	rendered = false;
}

void ShadowMap::render(Renderer& renderer, const Tag& tag) const
{
	// Passes that are not enabled get the content drawn with no shadow texture or uniforms.
	if(!enabled_passes.count(tag))
	{
		renderer.render(content, tag);
		return;
	}

	Detail::StateScope state(renderer);
	const unsigned unit = renderer.reserve_texture_unit();
	shader_data.uniform("shadow", static_cast<int>(unit));
	// With a camera, its matrix is applied before shadow_matrix, so eye coordinates map into
	// shadow-texture space. With no camera, the shadow matrix is used as it is.
	if(const Camera* camera = renderer.get_camera())
		shader_data.uniform("shd_eye_matrix", shadow_matrix*camera->get_matrix());
	else
		shader_data.uniform("shd_eye_matrix", shadow_matrix);
	renderer.add_shader_data(shader_data);
	// Declared after the state scope, so the unit is emptied before the renderer state is popped.
	ShaderTextureScope texture(depth_texture, unit);
	renderer.render(content, tag);
}

} // namespace Vyn::GL
