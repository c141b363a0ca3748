// On Mesa's software renderer behind a private Xvfb, glFinish after every
// frame: each post-processor at 1280×720 against raw GLSL passes with the same
// texture reads, and the shadow map's depth draw at 4096 against a raw
// depth-only framebuffer clear and draw of the same mesh.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "gl/batch.h"
#include "gl/camera.h"
#include "gl/effects/ambient_occlusion.h"
#include "gl/effects/bloom.h"
#include "gl/effects/color_curve.h"
#include "gl/effects/detail/bloom_kernel.h"
#include "gl/effects/detail/color_curve_tables.h"
#include "gl/effects/detail/occlusion_tables.h"
#include "gl/effects/detail/shadow_projection.h"
#include "gl/effects/shadow_map.h"
#include "gl/extensions.h"
#include "gl/fragment_shader.h"
#include "gl/framebuffer.h"
#include "gl/light.h"
#include "gl/mesh.h"
#include "gl/mesh_builder.h"
#include "gl/program.h"
#include "gl/renderer.h"
#include "gl/texture_1d.h"
#include "gl/texture_2d.h"
#include "gl/texturing.h"
#include "gl/vertex_shader.h"
#include "tests/support/gl_session.h"
#include "bench/gl_bench_main.h"

namespace {

namespace GL = Vyn::GL;

constexpr unsigned width = 1280;
constexpr unsigned height = 720;

// One untimed frame first, so that the driver's shader compilation stays
// out of the timing, then one frame per iteration.
template<typename F>
void run_frames(benchmark::State& state, F frame)
{
	// The untimed warm-up runs through exactly the same lambda as the timed frames.
	frame();
	for(auto _: state)
		frame();
}

// A colour texture of the frame size, or a depth texture holding a slope.
std::unique_ptr<GL::Texture2D> frame_texture(bool depth)
{
	auto texture = std::make_unique<GL::Texture2D>();
	// One mip level; nearest filtering and edge clamping so that reads match the raw shaders'
	// texel for texel.
	texture->storage(depth ? GL::DEPTH_COMPONENT : GL::RGB16F, width, height, 1);
	texture->set_filter(GL::NEAREST);
	texture->set_wrap(GL::CLAMP_TO_EDGE);
	GL::Framebuffer framebuffer;
	framebuffer.attach(depth ? GL::DEPTH_ATTACHMENT : GL::COLOR_ATTACHMENT0, *texture, 0);
	// Every texel gets the same value: this colour, or depth 0.75.
	glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
	glClearDepth(0.75);
	framebuffer.clear(depth ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
	// The clear depth goes back to 1.0, so later depth clears, such as the raw shadow map's
	// glClear, start from the default.
	glClearDepth(1.0);
	return texture;
}

// An image drawn into: a pipeline's target, or a raw form's own, filtered as the engine's.
struct Output
{
	// Declared before the framebuffer, so it is built first and destroyed only after the
	// framebuffer that refers to it.
	GL::Texture2D texture;
	GL::Framebuffer framebuffer;

	Output(unsigned w, unsigned h, GL::PixelFormat format = GL::RGB16F, GL::TextureFilter filter = GL::NEAREST)
	{
		texture.storage(format, w, h, 1);
		texture.set_filter(filter);
		texture.set_wrap(GL::CLAMP_TO_EDGE);
		framebuffer.attach(GL::COLOR_ATTACHMENT0, texture, 0);
	}
};

// The raw forms: plain GLSL programs drawing a quad from a buffer, with GL
// calls made directly; the engine only compiles the texts and makes the images.
const char raw_vertex[] = "#version 130\nin vec4 vertex;\nout vec2 texcoord;\n"
	"void main() { gl_Position = vertex; texcoord = vertex.xy*0.5+0.5; }\n";

class RawQuad
{
public:
	RawQuad()
	{
		// The four corners of clip space in triangle-strip order; raw_vertex maps them to
		// texcoords from 0 to 1.
		static const float corners[] = { -1, 1, -1, -1, 1, 1, 1, -1 };
		// Without vertex array objects the attribute setup lands in global context state, which
		// the destructor then has to disable by hand.
		if(GL::ARB_vertex_array_object)
		{
			GL::glGenVertexArrays(1, &vertex_array);
			GL::glBindVertexArray(vertex_array);
		}
		GL::glGenBuffers(1, &buffer);
		GL::glBindBuffer(GL_ARRAY_BUFFER, buffer);
		GL::glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
		GL::glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
		GL::glEnableVertexAttribArray(0);
		// The attribute pointer has already recorded this buffer, so the binding point can be
		// cleared.
		GL::glBindBuffer(GL_ARRAY_BUFFER, 0);
	}

	~RawQuad()
	{
		// A zero id means no vertex array was made.
		if(vertex_array)
		{
			GL::glBindVertexArray(0);
			GL::glDeleteVertexArrays(1, &vertex_array);
		}
		else
			GL::glDisableVertexAttribArray(0);
		GL::glDeleteBuffers(1, &buffer);
	}

	// Four strip vertices give two triangles covering the viewport.
	void draw() const { glDrawArrays(GL_TRIANGLE_STRIP, 0, 4); }

private:
	unsigned vertex_array = 0;
	unsigned buffer = 0;
};

class RawProgram
{
public:
	// Each fragment text gets the version line and the texcoord and frag_color declarations
	// prepended; every program shares raw_vertex.
	explicit RawProgram(const std::string& fragment):
		program(make(fragment))
	{ }

	unsigned id() const { return program->get_id(); }
	// Looks the uniform up by name on every call, so the raw frames pay for these lookups too.
	int location(const char* name) const { return GL::glGetUniformLocation(id(), name); }

private:
	static std::unique_ptr<GL::Program> make(const std::string& fragment)
	{
		auto made = std::make_unique<GL::Program>();
		made->attach_shader_owned(new GL::VertexShader(raw_vertex));
		made->attach_shader_owned(new GL::FragmentShader("#version 130\nin vec2 texcoord;\nout vec4 frag_color;\n"+fragment));
		// Bound before linking, so "vertex" takes attribute 0, where RawQuad puts the corners.
		made->bind_attribute(0, "vertex");
		made->link();
		return made;
	}

	std::unique_ptr<GL::Program> program;
};

void bind_texture(unsigned unit, unsigned target, unsigned id)
{
	GL::glActiveTexture(GL_TEXTURE0+unit);
	glBindTexture(target, id);
}

// Leaves the GL as the engine's trackers expect it after a raw run.
void reset_raw_state()
{
	GL::glUseProgram(0);
	GL::glBindFramebuffer(GL_FRAMEBUFFER, 0);
	// The loop counts units 3, 2, 1, 0, leaving unit 0 active, as it is by default.
	for(unsigned unit = 4; unit-->0; )
	{
		GL::glActiveTexture(GL_TEXTURE0+unit);
		glBindTexture(GL_TEXTURE_2D, 0);
		// Both targets are cleared because color_curve_raw binds a 1D texture on unit 1.
		glBindTexture(GL_TEXTURE_1D, 0);
	}
}

// Before a raw run: nothing bound through the engine.
void release_engine_state()
{
	GL::Program::unbind();
	GL::Framebuffer::unbind();
	GL::Texturing::unbind();
	for(unsigned unit = 0; unit<4; ++unit)
		GL::Texture::unbind_from(unit);
}

void bloom_engine(benchmark::State& state)
{
	// The divisor is 1 or 2 from the Arg calls: blurring at full or half resolution.
	const unsigned divisor = state.range(0);
	const auto color = frame_texture(false);
	const auto depth = frame_texture(true);
	GL::Bloom bloom(width/divisor, height/divisor);
	Output output(width, height);
	run_frames(state, [&]
	{
		output.framebuffer.bind();
		GL::Renderer renderer;
		bloom.render(renderer, *color, *depth);
		glFinish();
	});
	// Leaves the default framebuffer bound for the next benchmark.
	GL::Framebuffer::unbind();
}
BENCHMARK(bloom_engine)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void bloom_raw(benchmark::State& state)
{
	const unsigned divisor = state.range(0);
	const auto color = frame_texture(false);
	// Pass 0 blurs horizontally into the first image and pass 1 vertically into the second.
	Output blurred[2] = { Output(width/divisor, height/divisor), Output(width/divisor, height/divisor) };
	Output output(width, height);
	release_engine_state();
	// With size 6 the loop takes 2 × 6 + 1 = 13 taps, within the 19 factors declared.
	const RawProgram blur("uniform sampler2D source;\nuniform int size;\nuniform float factors[19];\nuniform vec2 delta;\n"
		"void main() { vec4 sum = vec4(0.0); for(int i=0; i<=size*2; ++i)"
		" sum += texture(source, texcoord+delta*float(i-size))*factors[i]; frag_color = sum; }\n");
	const RawProgram combine("uniform sampler2D source;\nuniform sampler2D blurred;\nuniform float strength;\n"
		"void main() { frag_color = mix(texture(source, texcoord), texture(blurred, texcoord), strength); }\n");
	const std::vector<float> factors = GL::Detail::bloom_kernel(2.0f);
	const RawQuad quad;
	// One texel across for pass 0 and one texel down for pass 1; at divisor 2 the first is 1/640.
	const float deltas[2][2] = { { 1.0f/(width/divisor), 0.0f }, { 0.0f, 1.0f/(height/divisor) } };
	// Pass 0 reads the colour frame and pass 1 reads pass 0's result.
	const unsigned sources[2] = { color->get_id(), blurred[0].texture.get_id() };
	run_frames(state, [&]
	{
		GL::glUseProgram(blur.id());
		GL::glUniform1i(blur.location("source"), 0);
		GL::glUniform1i(blur.location("size"), 6);
		GL::glUniform1fv(blur.location("factors"), factors.size(), factors.data());
		for(unsigned k = 0; k<2; ++k)
		{
			GL::glBindFramebuffer(GL_FRAMEBUFFER, blurred[k].framebuffer.get_id());
			// The viewport must match the blur images' size, since the output pass below resets it
			// to the frame size.
			glViewport(0, 0, width/divisor, height/divisor);
			bind_texture(0, GL_TEXTURE_2D, sources[k]);
			GL::glUniform2f(blur.location("delta"), deltas[k][0], deltas[k][1]);
			quad.draw();
		}
		GL::glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer.get_id());
		glViewport(0, 0, width, height);
		GL::glUseProgram(combine.id());
		GL::glUniform1i(combine.location("source"), 0);
		GL::glUniform1i(combine.location("blurred"), 1);
		GL::glUniform1f(combine.location("strength"), 0.2f);
		bind_texture(0, GL_TEXTURE_2D, color->get_id());
		bind_texture(1, GL_TEXTURE_2D, blurred[1].texture.get_id());
		quad.draw();
		glFinish();
	});
	reset_raw_state();
}
BENCHMARK(bloom_raw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void color_curve_engine(benchmark::State& state)
{
	const auto color = frame_texture(false);
	const auto depth = frame_texture(true);
	GL::ColorCurve curve;
	curve.set_srgb();
	Output output(width, height, GL::RGBA8);
	run_frames(state, [&]
	{
		output.framebuffer.bind();
		GL::Renderer renderer;
		curve.render(renderer, *color, *depth);
		glFinish();
	});
	GL::Framebuffer::unbind();
}
BENCHMARK(color_curve_engine)->Unit(benchmark::kMillisecond);

void color_curve_raw(benchmark::State& state)
{
	const auto color = frame_texture(false);
	GL::Texture1D curve_texture;
	// A 256-entry luminance lookup filled from the engine's sRGB table, so both forms apply the
	// same curve.
	curve_texture.storage(GL::LUMINANCE, 256, 1);
	curve_texture.set_min_filter(GL::LINEAR);
	curve_texture.set_wrap(GL::CLAMP_TO_EDGE);
	curve_texture.image(0, GL::LUMINANCE, GL::UNSIGNED_BYTE, GL::Detail::srgb_curve().data());
	Output output(width, height, GL::RGBA8);
	release_engine_state();
	// Scales the colour by its largest channel, maps that channel through exposure and the
	// brightness response, desaturates toward white by however far the result exceeds 1, then
	// looks each channel up in the curve.
	const RawProgram curve("uniform sampler2D source;\nuniform sampler1D curve;\nuniform float exposure;\n"
		"uniform vec3 brightness_response;\n"
		"void main() { vec4 incoming = texture(source, texcoord);"
		" float maxc = max(incoming.r, max(incoming.g, incoming.b));"
		" if(maxc>0.0) { vec3 saturated = incoming.rgb/maxc;"
		" maxc = pow(maxc*exposure+brightness_response.y, brightness_response.x)-brightness_response.z;"
		" float c = min(maxc, 1.0); float minc = min(saturated.r, min(saturated.g, saturated.b));"
		" float desaturation = 0.0; if(minc<1.0) desaturation = min((maxc-c)/(1.0-minc), 1.0);"
		" incoming.rgb = mix(saturated, vec3(1.0), desaturation)*c; }"
		" frag_color = vec4(texture(curve, incoming.r).r, texture(curve, incoming.g).r, texture(curve, incoming.b).r,"
		" incoming.a); }\n");
	// Its three components feed the shader's pow as exponent, offset and subtracted term.
	const auto response = GL::Detail::brightness_response(0.4f);
	const RawQuad quad;
	run_frames(state, [&]
	{
		GL::glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer.get_id());
		glViewport(0, 0, width, height);
		GL::glUseProgram(curve.id());
		GL::glUniform1i(curve.location("source"), 0);
		GL::glUniform1i(curve.location("curve"), 1);
		GL::glUniform1f(curve.location("exposure"), 1.0f);
		GL::glUniform3f(curve.location("brightness_response"), response[0], response[1], response[2]);
		bind_texture(0, GL_TEXTURE_2D, color->get_id());
		bind_texture(1, GL_TEXTURE_1D, curve_texture.get_id());
		quad.draw();
		glFinish();
	});
	reset_raw_state();
}
BENCHMARK(color_curve_raw)->Unit(benchmark::kMillisecond);

GL::Camera occlusion_camera()
{
	GL::Camera camera;
	camera.set_aspect_ratio(static_cast<float>(width)/height);
	return camera;
}

void occlusion_engine(benchmark::State& state)
{
	const auto color = frame_texture(false);
	const auto depth = frame_texture(true);
	const GL::Camera camera = occlusion_camera();
	GL::AmbientOcclusion occlusion(width, height);
	Output output(width, height);
	run_frames(state, [&]
	{
		output.framebuffer.bind();
		// The occlusion needs the camera's projection; the raw form uploads the same camera's
		// matrix.
		GL::Renderer renderer(&camera);
		occlusion.render(renderer, *color, *depth);
		glFinish();
	});
	GL::Framebuffer::unbind();
}
BENCHMARK(occlusion_engine)->Unit(benchmark::kMillisecond);

// Both occlusion programs share these declarations; project and unproject divide by w to leave
// perspective space.
const char raw_occlusion_common[] =
	"uniform mat4 projection_matrix;\nuniform mat4 inverse_projection;\nuniform sampler2D source;\n"
	"uniform sampler2D depth;\nuniform sampler2D occlusion;\nuniform sampler2D rotate;\n"
	"uniform vec3 sample_points[32];\nuniform int n_samples;\nuniform float occlusion_radius;\nuniform float darkness;\n"
	"vec3 project(vec3 p) { vec4 q = projection_matrix*vec4(p, 1.0); return q.xyz/q.w; }\n"
	"vec3 unproject(vec3 p) { vec4 q = inverse_projection*vec4(p, 1.0); return q.xyz/q.w; }\n";

void occlusion_raw(benchmark::State& state)
{
	const auto color = frame_texture(false);
	const auto depth = frame_texture(true);
	const GL::Camera camera = occlusion_camera();
	Output occlusion_image(width, height, GL::RGB, GL::LINEAR);
	GL::Texture2D rotate;
	// A 4 × 4 texture sampled at gl_FragCoord/4, so under GL's default repeat wrapping its pattern
	// tiles every four pixels.
	rotate.storage(GL::RGBA, 4, 4, 1);
	rotate.set_filter(GL::NEAREST);
	rotate.image(0, GL::RGBA, GL::UNSIGNED_BYTE, GL::Detail::occlusion_rotation_texels().data());
	Output output(width, height);
	release_engine_state();
	// Rebuilds each pixel's position from depth and tests 16 points of a rotated, scaled kernel,
	// counting only samples not too far in front of the centre.
	const RawProgram occlude(std::string(raw_occlusion_common)+
		"void main() { vec4 rv = texture(rotate, gl_FragCoord.xy/4.0)*2.0-1.0;"
		" mat3 transform = mat3(rv.x, rv.y, 0.0, rv.z, rv.x, 0.0, 0.0, 0.0, rv.w)*occlusion_radius;"
		" vec3 center = unproject(vec3(texcoord*2.0-1.0, texture(depth, texcoord).r));"
		" float min_depth = project(vec3(center.xy, center.z+occlusion_radius)).z;"
		" float occluded = 0.0; float counted = 0.0;"
		" for(int i=0; i<n_samples; ++i) { vec3 psp = project(center+transform*sample_points[i]);"
		" float sample_depth = texture(depth, psp.xy*0.5+0.5).r;"
		" if(sample_depth>=min_depth) { counted += 1.0; if(sample_depth<psp.z) occluded += 1.0; } }"
		" float visibility = 1.0; if(counted>0.0) visibility = 1.0-occluded/counted;"
		" frag_color = vec4(visibility, 0.0, 0.0, 1.0); }\n");
	// A 4 × 4 blur of the occlusion image that skips samples more than a tenth of the radius off
	// in depth, doubles the average, caps it at 1 and darkens the colour by it.
	const RawProgram combine(std::string(raw_occlusion_common)+
		"void main() { vec3 center = unproject(vec3(texcoord*2.0-1.0, texture(depth, texcoord).r));"
		" float min_depth = project(vec3(center.xy, center.z+occlusion_radius*0.1)).z;"
		" float max_depth = project(vec3(center.xy, center.z-occlusion_radius*0.1)).z;"
		" vec2 tex_scale = 1.0/vec2(textureSize(occlusion, 0)); float sum = 0.0; float count = 0.0;"
		" for(int i=0; i<4; ++i) for(int j=0; j<4; ++j) { vec2 offset = vec2(float(i)-1.5, float(j)-1.5)*tex_scale;"
		" float sample_depth = texture(depth, texcoord+offset).r;"
		" if(sample_depth>=min_depth && sample_depth<=max_depth) { sum += texture(occlusion, texcoord+offset).r;"
		" count += 1.0; } }"
		" float visibility = 1.0; if(count>0.0) visibility = min(sum*2.0/count, 1.0);"
		" vec4 src = texture(source, texcoord); frag_color = vec4(src.rgb*mix(1.0, visibility, darkness), src.a); }\n");
	std::vector<float> points;
	// Flattened to 48 floats for glUniform3fv with a count of 16.
	for(const auto& point: GL::Detail::occlusion_sample_points(16))
		points.insert(points.end(), { point[0], point[1], point[2] });
	const GL::Matrix projection = camera.get_projection_matrix();
	const GL::Matrix inverse = projection.inverse();
	const RawQuad quad;
	// Both programs get every uniform, even those they don't declare; GL returns -1 for those
	// locations and ignores uniform calls made with -1.
	const auto set_uniforms = [&](const RawProgram& program)
	{
		GL::glUseProgram(program.id());
		GL::glUniformMatrix4fv(program.location("projection_matrix"), 1, GL_FALSE, projection.data());
		GL::glUniformMatrix4fv(program.location("inverse_projection"), 1, GL_FALSE, inverse.data());
		GL::glUniform1i(program.location("source"), 0);
		GL::glUniform1i(program.location("depth"), 1);
		GL::glUniform1i(program.location("occlusion"), 2);
		GL::glUniform1i(program.location("rotate"), 3);
		GL::glUniform3fv(program.location("sample_points"), 16, points.data());
		GL::glUniform1i(program.location("n_samples"), 16);
		GL::glUniform1f(program.location("occlusion_radius"), 0.5f);
		GL::glUniform1f(program.location("darkness"), 1.0f);
	};
	run_frames(state, [&]
	{
		bind_texture(0, GL_TEXTURE_2D, color->get_id());
		bind_texture(1, GL_TEXTURE_2D, depth->get_id());
		bind_texture(3, GL_TEXTURE_2D, rotate.get_id());
		GL::glBindFramebuffer(GL_FRAMEBUFFER, occlusion_image.framebuffer.get_id());
		// Both targets are 1280 × 720, so the second pass keeps this viewport.
		glViewport(0, 0, width, height);
		set_uniforms(occlude);
		quad.draw();
		GL::glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer.get_id());
		// The occlusion image is bound only after its own pass, once the output framebuffer is
		// current.
		bind_texture(2, GL_TEXTURE_2D, occlusion_image.texture.get_id());
		set_uniforms(combine);
		quad.draw();
		glFinish();
	});
	reset_raw_state();
}
BENCHMARK(occlusion_raw)->Unit(benchmark::kMillisecond);

// A 64×64 grid of quads over a bumpy surface: 8192 triangles.
std::unique_ptr<GL::Mesh> shadow_mesh()
{
	auto mesh = std::make_unique<GL::Mesh>(GL::VERTEX3);
	GL::MeshBuilder builder(*mesh);
	const unsigned cells = 64;
	builder.begin(GL::TRIANGLES);
	for(unsigned y = 0; y<cells; ++y)
		for(unsigned x = 0; x<cells; ++x)
		{
			const auto corner = [&](unsigned i, unsigned j)
			{
				// Grid indices 0 to 64 map to -1 to 1 in x and z; the height cycles 0, 0.05, 0.1,
				// e.g. i = j = 1 gives 0.1.
				builder.vertex(i*2.0f/cells-1.0f, ((i+j)%3)*0.05f, j*2.0f/cells-1.0f);
			};
			// Two triangles per cell: 64 × 64 × 2 = 8192.
			corner(x, y); corner(x+1, y); corner(x+1, y+1);
			corner(x, y); corner(x+1, y+1); corner(x, y+1);
		}
	builder.end();
	return mesh;
}

const char depth_vertex[] = "#version 130\nin vec4 vertex;\nuniform mat4 projection_matrix;\nuniform mat4 eye_obj_matrix;\n"
	"void main() { gl_Position = projection_matrix*eye_obj_matrix*vertex; }\n";
// The colour written doesn't matter, as only depth is drawn into.
const char depth_fragment[] = "#version 130\nout vec4 frag_color;\nvoid main() { frag_color = vec4(1.0); }\n";

struct ShadowCaster: GL::Renderable
{
	std::unique_ptr<GL::Mesh> mesh = shadow_mesh();
	GL::Program program{ depth_vertex, depth_fragment };

	void render(GL::Renderer& renderer, const GL::Tag&) const override
	{
		// Pushing and popping restores the renderer's program after the draw.
		renderer.push_state();
		renderer.set_shader_program(&program);
		mesh->draw(renderer);
		renderer.pop_state();
	}
};

void shadow_map_engine(benchmark::State& state)
{
	ShadowCaster caster;
	GL::Light light;
	// A zero w makes the light directional.
	light.set_position({ 0.3f, 1, 0.2f, 0 });
	GL::ShadowMap shadow_map(4096, caster, light);
	run_frames(state, [&]
	{
		GL::Renderer renderer;
		// Everything the engine does per frame for the shadow map runs between these two calls.
		shadow_map.setup_frame(renderer);
		shadow_map.finish_frame();
		glFinish();
	});
}
BENCHMARK(shadow_map_engine)->Unit(benchmark::kMillisecond);

void shadow_map_raw(benchmark::State& state)
{
	ShadowCaster caster;
	GL::Light light;
	light.set_position({ 0.3f, 1, 0.2f, 0 });
	GL::Texture2D depth;
	depth.storage(GL::DEPTH_COMPONENT, 4096, 4096, 1);
	depth.set_min_filter(GL::LINEAR);
	depth.set_wrap(GL::CLAMP_TO_EDGE);
	GL::Framebuffer framebuffer;
	framebuffer.attach(GL::DEPTH_ATTACHMENT, depth, 0);
	framebuffer.require_complete();
	// The mesh's vertex setup and the light's view, made once as a program without the engine would.
	{
		GL::Renderer renderer;
		caster.render(renderer, GL::Tag());
	}
	// The camera comes from the engine's shadow projection helper; its projection and view
	// matrices are uploaded each frame below.
	const GL::Camera camera = GL::Detail::make_shadow_camera(light.get_matrix(), GL::Matrix::Vector3(), 1.0f);
	const GL::Matrix& projection = camera.get_projection_matrix();
	const GL::Matrix& view = camera.get_view_matrix();
	// The mesh was built in a single begin/end, and only its first batch is drawn.
	const GL::Batch& batch = caster.mesh->get_batches()[0];
	release_engine_state();
	// The vertex setup is bound once, outside the loop; glDrawElements then reads its indices from
	// the bound element buffer at offset zero.
	caster.mesh->bind();
	const int projection_location = GL::glGetUniformLocation(caster.program.get_id(), "projection_matrix");
	const int eye_location = GL::glGetUniformLocation(caster.program.get_id(), "eye_obj_matrix");
	run_frames(state, [&]
	{
		GL::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get_id());
		glViewport(0, 0, 4096, 4096);
		glEnable(GL_DEPTH_TEST);
		// LEQUAL, with the depth test and framebuffer restored at the end of every frame.
		glDepthFunc(GL_LEQUAL);
		glClear(GL_DEPTH_BUFFER_BIT);
		GL::glUseProgram(caster.program.get_id());
		GL::glUniformMatrix4fv(projection_location, 1, GL_FALSE, projection.data());
		GL::glUniformMatrix4fv(eye_location, 1, GL_FALSE, view.data());
		glDrawElements(GL_TRIANGLES, batch.size(), batch.get_index_type(), nullptr);
		glDisable(GL_DEPTH_TEST);
		GL::glBindFramebuffer(GL_FRAMEBUFFER, 0);
		glFinish();
	});
	// The mesh's binding is released before the general reset, so the engine's trackers see
	// nothing bound.
	GL::Mesh::unbind();
	reset_raw_state();
}
BENCHMARK(shadow_map_raw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
	// Without a working GL session no benchmark runs and the exit status is 1.
	if(!Vyn::Bench::start_gl_benchmarks(argc, argv))
		return 1;
	return Vyn::Bench::run_benchmarks();
}
