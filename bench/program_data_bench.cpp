// On a context of Mesa's software renderer behind a private Xvfb:
// ProgramData::apply of 24 values over a program with a block of plain
// uniforms and three uniform buffer blocks (6 values each), unchanged, with
// one value changed and with all values changed, against the raw
// glUniform*, glBufferSubData and glBindBufferRange calls that send the same
// values.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gl/buffer_range.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/program.h"
#include "gl/program_data.h"
#include "tests/support/gl_session.h"
#include "bench/gl_bench_main.h"

namespace {

namespace GL = Vyn::GL;

// GLSL 150 with the std140 block Camera of six members plus the plain uniforms model and offset;
// every one appears in main's expression, so each is active.
const char* const vertex_source =
	"#version 150\n"
	"in vec4 position;\n"
	"layout(std140) uniform Camera { mat4 view; mat4 projection; vec4 eye; vec4 fog_colour; float near_clip; float far_clip; };\n"
	"uniform mat4 model;\n"
	"uniform vec3 offset;\n"
	"void main() { gl_Position = projection*view*model*(position+vec4(offset, 0.0))+eye*near_clip*far_clip+fog_colour; }\n";

// Blocks Light and Material of six members each plus the plain uniforms tint, scale, ambient and
// mode, all used in main.
const char* const fragment_source =
	"#version 150\n"
	"layout(std140) uniform Light { vec4 light_position; vec4 light_colour; vec4 light_specular; float light_range; float light_falloff; vec4 light_ambient; };\n"
	"layout(std140) uniform Material { vec4 diffuse; vec4 specular; vec4 emission; float shininess; float opacity; float reflectivity; };\n"
	"uniform vec4 tint;\n"
	"uniform float scale;\n"
	"uniform vec4 ambient;\n"
	"uniform int mode;\n"
	"out vec4 frag_color;\n"
	"void main() {\n"
	"	vec4 lit = light_position*light_range+light_colour*light_falloff+light_specular+light_ambient;\n"
	"	vec4 surface = diffuse*shininess+specular*opacity+emission*reflectivity;\n"
	"	frag_color = lit*surface*tint*scale+ambient*float(mode);\n"
	"}\n";

// The 24 values: name, component count (16 for a matrix, 1 for the int).
struct Value
{
	const char* name;
	unsigned components;
};

// Six plain uniforms, then the members of Camera, Light and Material in groups of six; a count of
// 0 marks the int mode.
const Value values[] = {
	{ "model", 16 }, { "offset", 3 }, { "tint", 4 }, { "scale", 1 }, { "ambient", 4 }, { "mode", 0 },
	{ "view", 16 }, { "projection", 16 }, { "eye", 4 }, { "fog_colour", 4 }, { "near_clip", 1 }, { "far_clip", 1 },
	{ "light_position", 4 }, { "light_colour", 4 }, { "light_specular", 4 }, { "light_range", 1 }, { "light_falloff", 1 }, { "light_ambient", 4 },
	{ "diffuse", 4 }, { "specular", 4 }, { "emission", 4 }, { "shininess", 1 }, { "opacity", 1 }, { "reflectivity", 1 } };

// A member of the Light block; the one-changed benchmarks vary only this value.
const char* const changed_value = "light_colour";

// Counts up from base: numbers(4, 2) gives 2, 3, 4, 5.
std::vector<float> numbers(unsigned count, float base)
{
	std::vector<float> result(count);
	for(unsigned i = 0; i<count; ++i)
		result[i] = base+i;
	return result;
}

// Always builds sixteen numbers and passes their first components; the int gets base cut to an
// int; a count not in the switch sets nothing.
void set_value(GL::ProgramData& data, const Value& value, float base)
{
	const std::vector<float> v = numbers(16, base);
	switch(value.components)
	{
	case 0: data.uniform(value.name, static_cast<int>(base)); break;
	case 1: data.uniform(value.name, v[0]); break;
	case 3: data.uniform3(value.name, v.data()); break;
	case 4: data.uniform4(value.name, v.data()); break;
	case 16: data.uniform_matrix4(value.name, v.data()); break;
	}
}

std::unique_ptr<GL::Program> make_program()
{
	return std::make_unique<GL::Program>(vertex_source, fragment_source);
}

// Sets all 24 values from the same base.
void fill(GL::ProgramData& data, float base)
{
	for(const Value& value: values)
		set_value(data, value, base);
}

// A bound program and the set, filled and applied once.
struct AppliedSet
{
	// The members are initialized before the body runs, program before data, so the program exists
	// when it is bound; the first apply is outside any timing.
	AppliedSet()
	{
		program->bind();
		fill(data, 1);
		data.apply();
	}

	std::unique_ptr<GL::Program> program = make_program();
	GL::ProgramData data;
};

void program_data_unchanged(benchmark::State& state)
{
	AppliedSet set;
	// Nothing changes between calls, so this times apply with nothing new to send.
	for(auto _: state)
		set.data.apply();
	glFinish();
}
BENCHMARK(program_data_unchanged);

void program_data_one_changed(benchmark::State& state)
{
	AppliedSet set;
	float base = 0;
	for(auto _: state)
	{
		// base grows each iteration, so the colour always differs from the one applied before.
		set.data.uniform(changed_value, base, base, base, 1.f);
		set.data.apply();
		base += 1;
	}
	glFinish();
}
BENCHMARK(program_data_one_changed);

void program_data_all_changed(benchmark::State& state)
{
	AppliedSet set;
	float base = 0;
	for(auto _: state)
	{
		// A new base each iteration changes every one of the 24 values.
		fill(set.data, base);
		set.data.apply();
		base += 1;
	}
	glFinish();
}
BENCHMARK(program_data_all_changed);

// The same state by hand: one buffer with the three blocks at aligned
// offsets, their images kept in memory, the plain uniforms sent one by one.
class RawUniforms
{
public:
	// A block's place in the shared buffer: its byte offset and an in-memory image of data_size
	// bytes.
	struct Block
	{
		std::string name;
		unsigned offset = 0;
		std::vector<char> image;
	};

	explicit RawUniforms(const GL::Program& program_): program(program_)
	{
		// Evaluated here, so that their entry points are loaded when this runs first.
		GL::ExtensionRequirement buffers(GL::ARB_vertex_buffer_object);
		GL::ExtensionRequirement uniform_buffers(GL::ARB_uniform_buffer_object);
		// glBindBufferRange offsets must be multiples of this alignment.
		const unsigned alignment = GL::BufferRange::get_uniform_buffer_alignment();
		unsigned end = 0;
		for(const auto& entry: program.get_uniform_blocks())
		{
			// Blocks with a negative bind point get no range in the buffer.
			if(entry.second.bind_point<0)
				continue;
			Block block;
			block.name = entry.first;
			// Rounds the end of the last block up to the alignment: with alignment 256 and end
			// 200, (200+255)/256*256 = 256.
			block.offset = (end+alignment-1)/alignment*alignment;
			block.image.resize(entry.second.data_size);
			end = block.offset+entry.second.data_size;
			blocks.push_back(block);
		}
		GL::glGenBuffers(1, &buffer);
		GL::glBindBuffer(GL_UNIFORM_BUFFER, buffer);
		// Allocates the buffer at its full size with no contents.
		GL::glBufferData(GL_UNIFORM_BUFFER, end, nullptr, GL_STREAM_DRAW);
		// Each range is bound once here and stays bound for the benchmark.
		for(const Block& block: blocks)
			GL::glBindBufferRange(GL_UNIFORM_BUFFER, program.get_uniform_block_info(block.name).bind_point, buffer,
				block.offset, block.image.size());
		// Filled in the order of values, so locations[i] belongs to values[i].
		for(const Value& value: values)
			locations.push_back(program.get_uniform_location(value.name));
	}

	~RawUniforms()
	{
		GL::glBindBuffer(GL_UNIFORM_BUFFER, 0);
		GL::glDeleteBuffers(1, &buffer);
	}

	// Writes a block member's value into its image; true when it is one.
	bool store(const Value& value, const float* v)
	{
		const GL::Program::UniformInfo& info = program.get_uniform_info(value.name);
		// Values of a block with a negative bind point are not stored, and give false.
		if(info.block->bind_point<0)
			return false;
		Block& block = block_of(info.block->name);
		// A matrix goes column by column: 16 bytes, four floats, per column, placed matrix_stride
		// bytes apart.
		if(value.components==16)
			for(unsigned c = 0; c<4; ++c)
				std::memcpy(block.image.data()+info.location+c*info.matrix_stride, v+c*4, 16);
		else
			std::memcpy(block.image.data()+info.location, v, value.components*4);
		return true;
	}

	// Sends the whole block image, not just the changed member; the buffer stays bound to
	// GL_UNIFORM_BUFFER from the constructor to the destructor.
	void upload(const std::string& name)
	{
		const Block& block = block_of(name);
		GL::glBufferSubData(GL_UNIFORM_BUFFER, block.offset, block.image.size(), block.image.data());
	}

	// Uniforms with a negative location are skipped; each sent one takes the first components of
	// v, the int takes mode.
	void send_plain(const std::vector<float>& v, int mode)
	{
		for(unsigned i = 0; i<std::size(values); ++i)
		{
			if(locations[i]<0)
				continue;
			switch(values[i].components)
			{
			case 0: GL::glUniform1i(locations[i], mode); break;
			case 1: GL::glUniform1fv(locations[i], 1, v.data()); break;
			case 3: GL::glUniform3fv(locations[i], 1, v.data()); break;
			case 4: GL::glUniform4fv(locations[i], 1, v.data()); break;
			case 16: GL::glUniformMatrix4fv(locations[i], 1, GL_FALSE, v.data()); break;
			}
		}
	}

	const std::vector<Block>& get_blocks() const { return blocks; }

private:
	// Linear search over at most three blocks; an unknown name throws.
	Block& block_of(const std::string& name)
	{
		for(Block& block: blocks)
			if(block.name==name)
				return block;
		throw std::logic_error(name);
	}

	// Held by reference, so the program must outlive this object.
	const GL::Program& program;
	unsigned buffer = 0;
	std::vector<Block> blocks;
	std::vector<int> locations;
};

void raw_unchanged(benchmark::State& state)
{
	const auto program = make_program();
	program->bind();
	RawUniforms raw(*program);
	const std::vector<float> v = numbers(16, 1);
	// Only the plain uniforms are sent; the buffer is not written.
	for(auto _: state)
		raw.send_plain(v, 1);
	glFinish();
}
BENCHMARK(raw_unchanged);

void raw_one_changed(benchmark::State& state)
{
	const auto program = make_program();
	program->bind();
	RawUniforms raw(*program);
	const std::vector<float> v = numbers(16, 1);
	float base = 0;
	const Value changed = { changed_value, 4 };
	for(auto _: state)
	{
		const float colour[4] = { base, base, base, 1.f };
		// Writes the colour into the Light image, then sends all of Light.
		raw.store(changed, colour);
		raw.upload("Light");
		raw.send_plain(v, 1);
		base += 1;
	}
	glFinish();
}
BENCHMARK(raw_one_changed);

void raw_all_changed(benchmark::State& state)
{
	const auto program = make_program();
	program->bind();
	RawUniforms raw(*program);
	float base = 0;
	for(auto _: state)
	{
		const std::vector<float> v = numbers(16, base);
		// store returns false for the plain uniforms, which send_plain sends below.
		for(const Value& value: values)
			raw.store(value, v.data());
		for(const RawUniforms::Block& block: raw.get_blocks())
			raw.upload(block.name);
		raw.send_plain(v, static_cast<int>(base));
		base += 1;
	}
	glFinish();
}
BENCHMARK(raw_all_changed);

} // namespace

int main(int argc, char** argv)
{
	if(!Vyn::Bench::start_gl_benchmarks(argc, argv))
		return 1;
	return Vyn::Bench::run_benchmarks();
}
