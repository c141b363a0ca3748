/*
 * Applies ambient occlusion in two full-screen passes. The occlude program renders into an RGB
 * occlusion target from the colour and depth textures, using sample points and a 4×4 rotation
 * texture. The combine program then reads that target through texture unit 2 while drawing to
 * whatever framebuffer was bound before. The sampler uniforms tie source, depth, occlusion and
 * rotate to units 0 to 3, matching the attachments. Template builds an instance at the screen size
 * divided by size_divisor, with the values read from a data file.
 */
#include "gl/effects/ambient_occlusion.h"

#include <stdexcept>
#include <vector>

#include "datafile/load_value.h"
#include "gl/binding_guard.h"
#include "gl/camera.h"
#include "gl/effects/detail/occlusion_tables.h"
#include "gl/effects/detail/state_scope.h"
#include "gl/framebuffer.h"
#include "gl/mesh.h"
#include "gl/render_target.h"
#include "gl/renderer.h"
#include "gl/unsupported_extension.h"
#include "gl/version.h"

namespace Vyn::GL {

namespace {

// The combine step reads the occlusion texture's size.
std::unique_ptr<RenderTarget> make_occlusion_target(unsigned width, unsigned height)
{
	// Checked before anything is allocated, so a context without GLSL 1.30 fails without creating
	// the target.
	if(!(get_glsl_version()>=Version(1, 30)))
		throw unsupported_extension("GLSL 1.30");
	auto target = std::make_unique<RenderTarget>(width, height, (RENDER_COLOR, RGB));
	// Linear filtering lets the combine pass sample the occlusion target smoothly.
	target->set_texture_filter(LINEAR);
	return target;
}

} // namespace

AmbientOcclusion::AmbientOcclusion(unsigned width, unsigned height):
	occlusion_target(make_occlusion_target(width, height)),
	occlude_program("ambientocclusion_occlude.glsl"),
	combine_program("ambientocclusion_combine.glsl"),
	quad(get_fullscreen_quad())
{
	texturing.attach(2, occlusion_target->get_target_texture(RENDER_COLOR));
	rotate_texture.storage(RGBA, 4, 4, 1);
	// Nearest filtering keeps the 4×4 rotation texels from being blended together.
	rotate_texture.set_filter(NEAREST);
	rotate_texture.image(0, RGBA, UNSIGNED_BYTE, Detail::occlusion_rotation_texels().data());
	texturing.attach(3, rotate_texture);

	shader_data.uniform("source", 0);
	shader_data.uniform("depth", 1);
	shader_data.uniform("occlusion", 2);
	shader_data.uniform("rotate", 3);
	shader_data.uniform("inverse_projection", Matrix());
	// Sets the default sample count, radius and darkness, which a Template can replace afterwards.
	set_n_samples(16);
	set_occlusion_radius(0.5f);
	set_darkness(1.0f);
}

AmbientOcclusion::~AmbientOcclusion() = default;

void AmbientOcclusion::set_n_samples(unsigned n)
{
	const auto points = Detail::occlusion_sample_points(n);
	std::vector<float> components;
	// Three floats per point, packed one point after another for the vec3 array uniform.
	components.reserve(n*3);
	for(const auto& point: points)
		components.insert(components.end(), { point[0], point[1], point[2] });
	shader_data.uniform3_array("sample_points", n, components.data());
	shader_data.uniform("n_samples", static_cast<int>(n));
}

void AmbientOcclusion::set_occlusion_radius(float radius)
{
	shader_data.uniform("occlusion_radius", radius);
}

void AmbientOcclusion::set_darkness(float darkness)
{
	shader_data.uniform("darkness", darkness);
}

void AmbientOcclusion::render(Renderer& renderer, const Texture2D& color, const Texture2D& depth)
{
	texturing.attach(0, color);
	texturing.attach(1, depth);
	// Without a camera, inverse_projection keeps the value that was stored before.
	if(const Camera* camera = renderer.get_camera())
		shader_data.uniform("inverse_projection", camera->get_projection_matrix().inverse());

	Detail::StateScope state(renderer);
	renderer.set_texturing(&texturing);
	renderer.set_shader_program(&occlude_program, &shader_data);
	{
		// The guard covers only the occlude pass, so the combine pass below draws to the
		// framebuffer that was bound before.
		BindingGuard<Framebuffer> bind(&occlusion_target->get_framebuffer());
		quad.draw(renderer);
	}
	// The combine pass keeps the texturing set above, so it reads the occlusion result from unit
	// 2.
	renderer.set_shader_program(&combine_program);
	quad.draw(renderer);
}

AmbientOcclusion* AmbientOcclusion::Template::create(unsigned width, unsigned height) const
{
	// A divisor of 0 would make the division below fail.
	if(!size_divisor)
		throw std::invalid_argument("AmbientOcclusion::Template::create");
	// A divisor of 2 on 1920×1080 gives a 960×540 occlusion target.
	auto occlusion = std::make_unique<AmbientOcclusion>(width/size_divisor, height/size_divisor);
	occlusion->set_n_samples(samples);
	occlusion->set_occlusion_radius(occlusion_radius);
	occlusion->set_darkness(darkness);
	// The unique_ptr frees the object if a setter throws; on success ownership passes to the
	// caller.
	return occlusion.release();
}

AmbientOcclusion::Template::Loader::Loader(Template& tmpl):
	DataFile::DerivedObjectLoader<Template, PostProcessor::Template::Loader>(tmpl)
{
	add("darkness", &Template::darkness);
	add("occlusion_radius", &Template::occlusion_radius);
	add("samples", &Template::samples);
}

} // namespace Vyn::GL
