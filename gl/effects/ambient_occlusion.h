// Darkening where nearby geometry hides the sky: screen-space ambient occlusion from the depth texture.
#pragma once

#include <memory>

#include "gl/glsl/module_program.h"
#include "gl/post_processor.h"
#include "gl/program_data.h"
#include "gl/texture_2d.h"
#include "gl/texturing.h"

namespace Vyn::GL {

class Mesh;
class RenderTarget;

/* The module "ambientocclusion_occlude.glsl" counts, per pixel, how many of
a cloud of sample points around the unprojected depth lie behind the scene
into the occlusion target; "ambientocclusion_combine.glsl" blurs that term
over neighbours of similar depth and darkens the incoming colour by it.  The
cloud is rotated per pixel by a 4×4 texture that tiles the screen.  Needs the
scene's depth, so it belongs first (or at an even position) in a pipeline's
chain. */
class AmbientOcclusion: public PostProcessor
{
public:
	class Template;

private:
	Texture2D rotate_texture;
	std::unique_ptr<RenderTarget> occlusion_target;
	Texturing texturing;
	ModuleProgram occlude_program;
	ModuleProgram combine_program;
	ProgramData shader_data;
	const Mesh& quad;

public:
	/* Throws what compiling the modules and making the target throw; a
	context whose shading language lacks textureSize (before GLSL 1.30) throws
	unsupported_extension. */
	AmbientOcclusion(unsigned width, unsigned height);
	~AmbientOcclusion() override;

	// 1..32, else std::out_of_range "AmbientOcclusion::set_n_samples".
	void set_n_samples(unsigned n);
	// Eye-space radius of the sample cloud; not checked.
	void set_occlusion_radius(float radius);
	// How strongly occlusion darkens; not checked.
	void set_darkness(float darkness);

	const ProgramData& get_shader_data() const { return shader_data; }
	const RenderTarget& get_occlusion_target() const { return *occlusion_target; }

	/* Draws into the bound framebuffer.  With a camera in the renderer's
	state its projection is inverted first: LinAl::not_invertible, before any
	state is pushed, when it cannot be. */
	void render(Renderer& renderer, const Texture2D& color, const Texture2D& depth) override;
};

// The "ambient_occlusion" block of a pipeline template.
class AmbientOcclusion::Template: public PostProcessor::Template
{
public:
	class Loader;

	unsigned samples = 16;
	float occlusion_radius = 0.5f;
	float darkness = 1.0f;

	/* At the size divided by the divisor; a divisor of 0 throws
	std::invalid_argument "AmbientOcclusion::Template::create" before anything
	is made, a bad sample count deletes what it made. */
	AmbientOcclusion* create(unsigned width, unsigned height) const override;
};

// "darkness", "occlusion_radius" and "samples" (checked when the post-processor is made).
class AmbientOcclusion::Template::Loader:
	public DataFile::DerivedObjectLoader<AmbientOcclusion::Template, PostProcessor::Template::Loader>
{
public:
	explicit Loader(Template& tmpl);
};

} // namespace Vyn::GL
