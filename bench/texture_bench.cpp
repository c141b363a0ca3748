// On a context of Mesa's software renderer behind a private Xvfb: a 2048 ×
// 2048 RGBA image through Texture2D::image against glTexSubImage2D of the same
// bytes, and alternating binds of two 8-unit texturing sets against the raw
// glActiveTexture and glBindTexture calls they stand for.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "gl/extensions.h"
#include "gl/tex_unit.h"
#include "gl/texture_2d.h"
#include "gl/texturing.h"
#include "graphics/image.h"
#include "tests/support/gl_session.h"
#include "bench/gl_bench_main.h"

namespace {

namespace GL = Vyn::GL;
namespace Graphics = Vyn::Graphics;

// Each upload is 2048 × 2048 × 4 = 16,777,216 bytes.
constexpr unsigned image_size = 2048;
constexpr unsigned set_units = 8;

Graphics::Image make_image()
{
	Graphics::Image image;
	image.format = Graphics::RGBA;
	image.width = image_size;
	image.height = image_size;
	image.stride = image_size*4;
	// The trailing () zero-fills the buffer. The stride is cast to size_t before the
	// multiplication.
	image.data.reset(new unsigned char[std::size_t(image.stride)*image.height]());
	return image;
}

void texture_image(benchmark::State& state)
{
	const Graphics::Image image = make_image();
	GL::Texture2D texture;
	texture.set_filter(GL::LINEAR);
	// This first call, before the loop, gives the texture its image, so the timed calls upload
	// into a texture that already has one.
	texture.image(image, false);
	for(auto _: state)
	{
		texture.image(image, false);
		// glFinish waits until the upload is done, so the time covers the work and not only the
		// queueing of the call.
		glFinish();
	}
	state.SetBytesProcessed(state.iterations()*std::int64_t(image.stride)*image.height);
}
BENCHMARK(texture_image)->Unit(benchmark::kMillisecond);

void gl_tex_sub_image(benchmark::State& state)
{
	const Graphics::Image image = make_image();
	unsigned id = 0;
	glGenTextures(1, &id);
	glBindTexture(GL_TEXTURE_2D, id);
	// Passing null data allocates storage without contents, and the loop then refills it.
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image_size, image_size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
	for(auto _: state)
	{
		glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image_size, image_size, GL_RGBA, GL_UNSIGNED_BYTE, image.data.get());
		glFinish();
	}
	state.SetBytesProcessed(state.iterations()*std::int64_t(image.stride)*image.height);
	glBindTexture(GL_TEXTURE_2D, 0);
	glDeleteTextures(1, &id);
}
BENCHMARK(gl_tex_sub_image)->Unit(benchmark::kMillisecond);

// Two sets of 8 different textures each.
struct TwoSets
{
	std::vector<std::unique_ptr<GL::Texture2D>> textures;
	GL::Texturing sets[2];

	TwoSets()
	{
		// i / set_units picks the set and i % set_units picks the unit. For example, i = 11 goes
		// to set 1, unit 3.
		for(unsigned i = 0; i<2*set_units; ++i)
		{
			textures.push_back(std::make_unique<GL::Texture2D>());
			sets[i/set_units].attach(i%set_units, *textures.back());
		}
	}

	// Unbinding on destruction means later benchmarks start with no set bound.
	~TwoSets() { GL::Texturing::unbind(); }
};

void texturing_alternating(benchmark::State& state)
{
	TwoSets two;
	unsigned which = 0;
	for(auto _: state)
	{
		two.sets[which].bind(false);
		// which alternates 0, 1, 0, … so every bind switches all 8 units to different textures.
		which ^= 1;
	}
}
BENCHMARK(texturing_alternating);

void texturing_current(benchmark::State& state)
{
	TwoSets two;
	// The set is bound once before timing, so the loop measures binding a set that is already
	// current.
	two.sets[0].bind(false);
	for(auto _: state)
	{
		two.sets[0].bind(false);
		benchmark::ClobberMemory();
	}
}
BENCHMARK(texturing_current);

void gl_active_bind_alternating(benchmark::State& state)
{
	TwoSets two;
	unsigned which = 0;
	for(auto _: state)
	{
		for(unsigned unit = 0; unit<set_units; ++unit)
		{
			GL::glActiveTexture(GL_TEXTURE0+unit);
			// which × set_units + unit is the same texture that the set at index which holds on
			// that unit.
			glBindTexture(GL_TEXTURE_2D, two.textures[which*set_units+unit]->get_id());
		}
		which ^= 1;
	}
	// Back to the unit the records hold as active.
	GL::glActiveTexture(GL_TEXTURE0+GL::TexUnit::current().get_index());
}
BENCHMARK(gl_active_bind_alternating);

} // namespace

int main(int argc, char** argv)
{
	if(!Vyn::Bench::start_gl_benchmarks(argc, argv))
		return 1;
	return Vyn::Bench::run_benchmarks();
}
