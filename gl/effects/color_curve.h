// Tone mapping: exposure, a brightness response that compresses highlights, and an output curve.
#pragma once

#include "gl/glsl/module_program.h"
#include "gl/post_processor.h"
#include "gl/program_data.h"
#include "gl/texture_1d.h"
#include "gl/texturing.h"

namespace Vyn::GL {

class Mesh;

/* One pass of the module "colorcurve.glsl": the colour times "exposure" goes
through the response (m·exposure + t)^b − s on its largest channel, what went
beyond 1 is pushed towards white, and each channel is looked up in a
256-entry curve texture.  Keeps no images of its own.  A setter that throws
leaves the old values. */
class ColorCurve: public PostProcessor
{
public:
	class Template;

private:
	ModuleProgram program;
	ProgramData shader_data;
	Texture1D curve;
	Texturing texturing;
	const Mesh& quad;

public:
	// Throws what compiling the module and making the curve texture throw.
	ColorCurve();

	// "exposure" = 2^adjust.
	void set_exposure_adjust(float adjust);
	// b in (0, 1], else std::invalid_argument "ColorCurve::set_brightness_response"; 1 is linear.
	void set_brightness_response(float b);
	// The response 1/r.
	void set_brightness_response_reciprocal(float r);
	// g in 0.1..10, else std::invalid_argument "ColorCurve::set_gamma".
	void set_gamma(float g);
	void set_srgb();
	void set_linear();

	const ProgramData& get_shader_data() const { return shader_data; }
	const Texture1D& get_curve() const { return curve; }

	// Draws into the bound framebuffer; depth is not read.
	void render(Renderer& renderer, const Texture2D& color, const Texture2D& depth) override;

private:
	void upload_curve(const std::uint8_t* bytes);
};

// The "colorcurve" block of a pipeline template; the size divisor has no effect.
class ColorCurve::Template: public PostProcessor::Template
{
public:
	class Loader;

	float exposure_adjust = 0.0f;
	float brightness_response = 0.4f;
	float gamma = 1.0f;
	bool srgb = false;

	/* Throws the setters' errors for values out of range, deleting what it
	made. */
	ColorCurve* create(unsigned width, unsigned height) const override;
};

// "brightness_response", "exposure_adjust", "gamma" (which selects the gamma curve again) and "srgb".
class ColorCurve::Template::Loader: public DataFile::DerivedObjectLoader<ColorCurve::Template, PostProcessor::Template::Loader>
{
public:
	explicit Loader(Template& tmpl);

private:
	void gamma(float value);
	void srgb();
};

} // namespace Vyn::GL
