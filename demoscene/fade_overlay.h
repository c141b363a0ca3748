// A post-processor that blends a colour over the finished image.
#pragma once

#include "gl/color.h"
#include "gl/post_processor.h"
#include "gl/program_data.h"

namespace Vyn::DataFile { class Collection; }

namespace Vyn::GL {
class Mesh;
class Program;
} // namespace Vyn::GL

namespace Vyn::DemoScene {

/* Draws the image again over the full-screen quad through the program
"fade.glsl", which finds the image on texture unit 0 and the colour in the
uniform "color" (vec4). The colour starts as (0, 0, 0, 0), which changes
nothing. The program is the collection's and must outlive the overlay. */
class FadeOverlay: public GL::PostProcessor
{
public:
	// The sequence's "fade" (demoscene/fade.h).
	class Fade;

private:
	const GL::Mesh& quad;
	const GL::Program* program;
	GL::ProgramData shader_data;
	GL::Color color = GL::Color(0, 0, 0, 0);

public:
	// Throws what the collection throws for a missing or broken "fade.glsl".
	explicit FadeOverlay(DataFile::Collection& resources);

	void set_color(const GL::Color& color);
	const GL::Color& get_color() const { return color; }

	// The depth texture is not used; the renderer's state is restored also
	// when drawing throws.
	void render(GL::Renderer& renderer, const GL::Texture2D& color, const GL::Texture2D& depth) override;
	using GL::PostProcessor::render;
};

} // namespace Vyn::DemoScene
