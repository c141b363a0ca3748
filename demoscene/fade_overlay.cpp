// Drawing the fade colour over the image.
#include "demoscene/fade_overlay.h"

#include "datafile/collection.h"
#include "gl/mesh.h"
#include "gl/program.h"
#include "gl/renderer.h"
#include "gl/texture_2d.h"

namespace Vyn::DemoScene {

// quad refers to the mesh get_fullscreen_quad returns; program is found by name in the collection.
FadeOverlay::FadeOverlay(DataFile::Collection& resources):
	quad(get_fullscreen_quad()),
	program(&resources.get<GL::Program>("fade.glsl"))
{
	// Gives the program its uniform before the first fade sets any colour.
	shader_data.uniform("color", color);
}

void FadeOverlay::set_color(const GL::Color& new_color)
{
	color = new_color;
	// The uniform is updated with every change so that the next render draws the new colour.
	shader_data.uniform("color", color);
}

void FadeOverlay::render(GL::Renderer& renderer, const GL::Texture2D& image, const GL::Texture2D&)
{
	renderer.push_state();
	try
	{
		renderer.set_shader_program(program, &shader_data);
		renderer.set_texture(&image);
		quad.draw(renderer);
	}
	catch(...)
	{
		renderer.pop_state();
		throw;
	}
	renderer.pop_state();
}

} // namespace Vyn::DemoScene
