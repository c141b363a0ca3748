/*
 * Renders the bloom in three draws over the fullscreen quad. blur_program reads the incoming
 * colour into targets[0] with a horizontal step, then reads targets[0] into targets[1] with a
 * vertical step. combine_program then mixes the colour with targets[1]. common_data holds what
 * both programs share and is rewritten by the setters, while blur_data[k] holds the step of
 * direction k.
 */
#include "gl/effects/bloom.h"

#include <stdexcept>
#include <vector>

#include "datafile/load_value.h"
#include "gl/binding_guard.h"
#include "gl/effects/detail/bloom_kernel.h"
#include "gl/effects/detail/state_scope.h"
#include "gl/framebuffer.h"
#include "gl/mesh.h"
#include "gl/render_target.h"
#include "gl/renderer.h"
#include "gl/texture_2d.h"

namespace Vyn::GL {

Bloom::Bloom(unsigned width, unsigned height):
	blur_program("bloom_blur.glsl"),
	combine_program("bloom_combine.glsl"),
	quad(get_fullscreen_quad())
{
	// One texel of the bloom's own size, e.g. 1/640 for a width of 640, so each blur tap moves
	// exactly one texel along its axis.
	blur_data[0].uniform("delta", 1.0f/width, 0.0f);
	blur_data[1].uniform("delta", 0.0f, 1.0f/height);
	for(auto& target: targets)
		target = std::make_unique<RenderTarget>(width, height, (RENDER_COLOR, RGB16F));
	common_data.uniform("source", 0);
	common_data.uniform("blurred", 1);
	// Unit 1 always holds the final vertical blur; unit 0 is attached in each render because the
	// incoming colour can differ per frame.
	combine_texturing.attach(1, targets[1]->get_target_texture(RENDER_COLOR));
	set_radius(2.0f);
	set_strength(0.2f);
}

Bloom::~Bloom() = default;

void Bloom::set_radius(float radius)
{
	// Computed before any uniform is written, so a radius that throws leaves the old kernel in
	// place.
	const std::vector<float> factors = Detail::bloom_kernel(radius);
	// "size" is the half-width: a radius of 2 gives 13 weights and size 6, a tiny radius gives the
	// single weight 1 and size 0.
	common_data.uniform("size", static_cast<int>(factors.size()/2));
	common_data.uniform1_array("factors", factors.size(), factors.data());
}

void Bloom::set_strength(float strength)
{
	// Written negated so that NaN, which fails both comparisons, is rejected too.
	if(!(strength>=0.0f && strength<=1.0f))
		throw std::invalid_argument("Bloom::set_strength");
	common_data.uniform("strength", strength);
}

void Bloom::render(Renderer& renderer, const Texture2D& color, const Texture2D&)
{
	Detail::StateScope state(renderer);
	renderer.set_shader_program(&blur_program, &common_data);
	const Texture2D* sources[2] = { &color, &targets[0]->get_target_texture(RENDER_COLOR) };
	for(unsigned k = 0; k<2; ++k)
	{
		// Restores the earlier binding when the step's scope ends, so the combine draw lands in
		// the caller's framebuffer.
		BindingGuard<Framebuffer> framebuffer(&targets[k]->get_framebuffer());
		Detail::StateScope step_state(renderer);
		renderer.set_texture(sources[k]);
		renderer.add_shader_data(blur_data[k]);
		quad.draw(renderer);
	}
	combine_texturing.attach(0, color);
	renderer.set_texturing(&combine_texturing);
	renderer.set_shader_program(&combine_program);
	quad.draw(renderer);
}

Bloom* Bloom::Template::create(unsigned width, unsigned height) const
{
	if(!size_divisor)
		throw std::invalid_argument("Bloom::Template::create");
	// Held in a unique_ptr so a throwing setter deletes the bloom; e.g. 1280×720 with a divisor of
	// 2 gives targets of 640×360.
	auto bloom = std::make_unique<Bloom>(width/size_divisor, height/size_divisor);
	bloom->set_radius(radius);
	bloom->set_strength(strength);
	return bloom.release();
}

Bloom::Template::Loader::Loader(Template& tmpl):
	DataFile::DerivedObjectLoader<Template, PostProcessor::Template::Loader>(tmpl)
{
	add("strength", &Template::strength);
	add("radius", &Template::radius);
}

} // namespace Vyn::GL
