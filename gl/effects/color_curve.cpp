/*
 * Keeps the tone-mapping parameters as uniforms of one program and the output curve as a 256-texel
 * texture at unit 1. render attaches the incoming colour at unit 0 and draws the fullscreen quad
 * once. Setters check their input through Detail before writing, and the template applies its
 * values to a fresh instance.
 */
#include "gl/effects/color_curve.h"

#include <cmath>
#include <memory>

#include "datafile/load_value.h"
#include "gl/effects/detail/color_curve_tables.h"
#include "gl/mesh.h"
#include "gl/renderer.h"
#include "gl/texture_2d.h"

namespace Vyn::GL {

ColorCurve::ColorCurve():
	program("colorcurve.glsl"),
	quad(get_fullscreen_quad())
{
	shader_data.uniform("source", 0);
	shader_data.uniform("curve", 1);
	curve.storage(LUMINANCE, 256, 1);
	curve.set_min_filter(LINEAR);
	curve.set_wrap(CLAMP_TO_EDGE);
	texturing.attach(1, curve);
	set_exposure_adjust(0.0f);
	set_brightness_response(0.4f);
	// Gives the curve texture contents before any setter or template picks another curve.
	set_linear();
}

void ColorCurve::set_exposure_adjust(float adjust)
{
	// E.g. an adjust of −1 gives exposure 0.5, an adjust of 2 gives 4.
	shader_data.uniform("exposure", std::pow(2.0f, adjust));
}

void ColorCurve::set_brightness_response(float b)
{
	shader_data.uniform("brightness_response", Detail::brightness_response(b));
}

void ColorCurve::set_brightness_response_reciprocal(float r)
{
	// r = 2.5 gives the default response 0.4; r below 1 gives b above 1, and r = 0 gives infinity,
	// both rejected by the range check.
	set_brightness_response(1/r);
}

void ColorCurve::set_gamma(float g)
{
	upload_curve(Detail::gamma_curve(g).data());
}

void ColorCurve::set_srgb()
{
	upload_curve(Detail::srgb_curve().data());
}

void ColorCurve::set_linear()
{
	upload_curve(Detail::linear_curve().data());
}

void ColorCurve::upload_curve(const std::uint8_t* bytes)
{
	curve.image(0, LUMINANCE, UNSIGNED_BYTE, bytes);
}

void ColorCurve::render(Renderer& renderer, const Texture2D& color, const Texture2D&)
{
	// Attached before the state is pushed; the attachment stays on texturing until the next render
	// replaces it.
	texturing.attach(0, color);
	renderer.push_state();
	renderer.set_shader_program(&program, &shader_data);
	renderer.set_texturing(&texturing);
	quad.draw(renderer);
	renderer.pop_state();
}

ColorCurve* ColorCurve::Template::create(unsigned, unsigned) const
{
	auto result = std::make_unique<ColorCurve>();
	result->set_exposure_adjust(exposure_adjust);
	result->set_brightness_response(brightness_response);
	// srgb takes precedence over gamma; the loader clears it when a later "gamma" appears.
	if(srgb)
		result->set_srgb();
	else
		result->set_gamma(gamma);
	return result.release();
}

ColorCurve::Template::Loader::Loader(Template& tmpl):
	DataFile::DerivedObjectLoader<Template, PostProcessor::Template::Loader>(tmpl)
{
	add("brightness_response", &Template::brightness_response);
	add("exposure_adjust", &Template::exposure_adjust);
	add("gamma", &Loader::gamma);
	add("srgb", &Loader::srgb);
}

void ColorCurve::Template::Loader::gamma(float value)
{
	// Clearing srgb makes the later of "gamma" and "srgb" decide the curve.
	derived.gamma = value;
	derived.srgb = false;
}

void ColorCurve::Template::Loader::srgb()
{
	derived.srgb = true;
}

} // namespace Vyn::GL
