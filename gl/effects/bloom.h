// Glow around bright parts: a separable Gaussian blur mixed into the image.
#pragma once

#include <memory>

#include "gl/glsl/module_program.h"
#include "gl/post_processor.h"
#include "gl/program_data.h"
#include "gl/texturing.h"

namespace Vyn::GL {

class Mesh;
class RenderTarget;

/* Blurs the incoming colour horizontally into one half-float target and
vertically into a second, with the module "bloom_blur.glsl", then draws
mix(colour, blurred, strength) into the bound framebuffer with
"bloom_combine.glsl".  The targets have the bloom's size.  A setter that
throws leaves the old values. */
class Bloom: public PostProcessor
{
public:
	class Template;

private:
	ProgramData common_data;
	ModuleProgram blur_program;
	ProgramData blur_data[2];
	ModuleProgram combine_program;
	const Mesh& quad;
	std::unique_ptr<RenderTarget> targets[2];
	Texturing combine_texturing;

public:
	// Throws what compiling the modules and making the targets throw.
	Bloom(unsigned width, unsigned height);
	~Bloom() override;

	/* The kernel's half-width is 3·radius, at most 9.  A radius not above 0
	(NaN included) throws std::invalid_argument "Bloom::set_radius". */
	void set_radius(float radius);
	// 0..1, else std::invalid_argument "Bloom::set_strength".
	void set_strength(float strength);

	// "source", "blurred", "size", "factors" and "strength".
	const ProgramData& get_common_data() const { return common_data; }
	// "delta" of the horizontal (0) or vertical (1) step.
	const ProgramData& get_blur_data(unsigned direction) const { return blur_data[direction]; }
	const RenderTarget& get_target(unsigned index) const { return *targets[index]; }

	/* Draws into the bound framebuffer, which is bound again after each blur
	step also when one throws; depth is not read. */
	void render(Renderer& renderer, const Texture2D& color, const Texture2D& depth) override;
};

// The "bloom" block of a pipeline template.
class Bloom::Template: public PostProcessor::Template
{
public:
	class Loader;

	float radius = 2.0f;
	float strength = 0.2f;

	/* At the size divided by the divisor; a divisor of 0 throws
	std::invalid_argument "Bloom::Template::create" before anything is made,
	the setters' errors delete what it made. */
	Bloom* create(unsigned width, unsigned height) const override;
};

// "strength" and "radius", checked only when the bloom is made.
class Bloom::Template::Loader: public DataFile::DerivedObjectLoader<Bloom::Template, PostProcessor::Template::Loader>
{
public:
	explicit Loader(Template& tmpl);
};

} // namespace Vyn::GL
