// Test helpers: uniform values of a linked program, a full-screen quad drawn
// with it, and the colour read back from the window's framebuffer.
#pragma once

#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/program.h"

namespace Vyn::Test {

using Rgba = std::array<float, 4>;

/* Values for the uniforms of one program by the names of its records: plain
uniforms through glUniform*, members of buffer blocks in a buffer per block
bound at the block's binding point.  Floats in GLSL order (matrices by
column); ints and samplers take their one value as a whole number. */
class UniformValues
{
public:
	explicit UniformValues(const GL::Program& p): program(p) { }
	~UniformValues()
	{
		if(!buffers.empty())
			GL::glDeleteBuffers(buffers.size(), buffers.data());
	}
	UniformValues(const UniformValues&) = delete;
	UniformValues& operator=(const UniformValues&) = delete;

	UniformValues& set(const std::string& name, const std::vector<float>& values)
	{
		const GL::Program::UniformInfo& info = program.get_uniform_info(name);
		if(info.block->bind_point<0)
			set_plain(info, values);
		else
			set_member(info, values);
		return *this;
	}

	// Uploads the block images; call after the last set.
	void apply()
	{
		if(images.empty())
			return;
		GL::ExtensionRequirement buffer_objects(GL::ARB_vertex_buffer_object);
		GL::ExtensionRequirement blocks(GL::ARB_uniform_buffer_object);
		for(const auto& block: images)
		{
			unsigned buffer = 0;
			GL::glGenBuffers(1, &buffer);
			buffers.push_back(buffer);
			GL::glBindBuffer(GL_UNIFORM_BUFFER, buffer);
			GL::glBufferData(GL_UNIFORM_BUFFER, block.second.size(), block.second.data(), GL_STATIC_DRAW);
			GL::glBindBufferBase(GL_UNIFORM_BUFFER, block.first->bind_point, buffer);
		}
		GL::glBindBuffer(GL_UNIFORM_BUFFER, 0);
	}

private:
	static bool is_integer(unsigned type)
	{
		return type==GL_INT || type==GL_BOOL || (type>=GL_SAMPLER_1D && type<=GL_SAMPLER_2D_SHADOW) || type==GL_SAMPLER_CUBE;
	}

	void set_plain(const GL::Program::UniformInfo& info, const std::vector<float>& values) const
	{
		GL::glUseProgram(program.get_id());
		const int count = info.size;
		switch(info.type)
		{
		case GL_FLOAT: GL::glUniform1fv(info.location, count, values.data()); break;
		case GL_FLOAT_VEC2: GL::glUniform2fv(info.location, count, values.data()); break;
		case GL_FLOAT_VEC3: GL::glUniform3fv(info.location, count, values.data()); break;
		case GL_FLOAT_VEC4: GL::glUniform4fv(info.location, count, values.data()); break;
		case GL_FLOAT_MAT3: GL::glUniformMatrix3fv(info.location, count, GL_FALSE, values.data()); break;
		case GL_FLOAT_MAT4: GL::glUniformMatrix4fv(info.location, count, GL_FALSE, values.data()); break;
		default:
			ASSERT_TRUE(is_integer(info.type)) << info.name;
			std::vector<int> whole(values.begin(), values.end());
			GL::glUniform1iv(info.location, whole.size(), whole.data());
		}
		GL::glUseProgram(0);
	}

	void set_member(const GL::Program::UniformInfo& info, const std::vector<float>& values)
	{
		std::vector<char>& image = images[info.block];
		image.resize(info.block->data_size);
		// Matrices go column by column at their stride, array elements at theirs.
		unsigned columns = 1;
		unsigned rows = 1;
		switch(info.type)
		{
		case GL_FLOAT_VEC2: rows = 2; break;
		case GL_FLOAT_VEC3: rows = 3; break;
		case GL_FLOAT_VEC4: rows = 4; break;
		case GL_FLOAT_MAT3: columns = rows = 3; break;
		case GL_FLOAT_MAT4: columns = rows = 4; break;
		}
		const unsigned elements = values.size()/(columns*rows);
		for(unsigned e = 0; e<elements; ++e)
			for(unsigned c = 0; c<columns; ++c)
				for(unsigned r = 0; r<rows; ++r)
				{
					const unsigned offset = info.location+e*info.array_stride+c*info.matrix_stride+r*4;
					ASSERT_LE(offset+4, image.size()) << info.name;
					const float value = values[(e*columns+c)*rows+r];
					if(is_integer(info.type))
					{
						const int whole = static_cast<int>(value);
						std::memcpy(&image[offset], &whole, 4);
					}
					else
						std::memcpy(&image[offset], &value, 4);
				}
	}

	const GL::Program& program;
	std::map<const GL::Program::UniformBlockInfo*, std::vector<char>> images;
	std::vector<unsigned> buffers;
};

/* Draws two triangles over a 4x4 render buffer (RGBA32F with float textures,
else RGBA8) with the program (a GL name), attribute 0 holding the corners
(-1..1, z 0, w 1) and the other locations the constant values given; returns
the colour of pixel (1, 1). */
inline Rgba draw_quad(unsigned program, const std::map<unsigned, Rgba>& constants = { })
{
	GL::ExtensionRequirement buffers(GL::ARB_vertex_buffer_object);
	GL::ExtensionRequirement shaders(GL::ARB_vertex_shader);
	GL::ExtensionRequirement framebuffers(GL::EXT_framebuffer_object);
	static const float corners[] = { -1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1 };

	unsigned framebuffer = 0;
	unsigned renderbuffer = 0;
	GL::glGenRenderbuffers(1, &renderbuffer);
	GL::glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
	GL::glRenderbufferStorage(GL_RENDERBUFFER, GL::ARB_texture_float ? GL_RGBA32F : GL_RGBA8, 4, 4);
	GL::glGenFramebuffers(1, &framebuffer);
	GL::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
	GL::glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);

	unsigned vertex_array = 0;
	if(GL::ARB_vertex_array_object)
	{
		GL::glGenVertexArrays(1, &vertex_array);
		GL::glBindVertexArray(vertex_array);
	}
	unsigned buffer = 0;
	GL::glGenBuffers(1, &buffer);
	GL::glBindBuffer(GL_ARRAY_BUFFER, buffer);
	GL::glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
	GL::glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
	GL::glEnableVertexAttribArray(0);
	for(const auto& constant: constants)
		GL::glVertexAttrib4f(constant.first, constant.second[0], constant.second[1], constant.second[2], constant.second[3]);

	// The window's framebuffer takes its size from the viewport it first sees: put it back after.
	int window_viewport[4] = { };
	glGetIntegerv(GL_VIEWPORT, window_viewport);
	glViewport(0, 0, 4, 4);
	glClearColor(0.5f, 0.25f, 0.75f, 0.5f);
	glClear(GL_COLOR_BUFFER_BIT);
	GL::glUseProgram(program);
	glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
	GL::glUseProgram(0);

	Rgba color;
	glReadPixels(1, 1, 1, 1, GL_RGBA, GL_FLOAT, color.data());

	GL::glDisableVertexAttribArray(0);
	GL::glBindBuffer(GL_ARRAY_BUFFER, 0);
	GL::glDeleteBuffers(1, &buffer);
	if(vertex_array)
	{
		GL::glBindVertexArray(0);
		GL::glDeleteVertexArrays(1, &vertex_array);
	}
	GL::glBindFramebuffer(GL_FRAMEBUFFER, 0);
	GL::glDeleteFramebuffers(1, &framebuffer);
	glViewport(window_viewport[0], window_viewport[1], window_viewport[2], window_viewport[3]);
	glClearColor(0, 0, 0, 0);
	GL::glBindRenderbuffer(GL_RENDERBUFFER, 0);
	GL::glDeleteRenderbuffers(1, &renderbuffer);
	return color;
}

// Each channel within one 8-bit step of the expected value.
inline void expect_color(const Rgba& actual, const Rgba& expected)
{
	for(unsigned i = 0; i<4; ++i)
		EXPECT_NEAR(actual[i], expected[i], 1.0/255) << "channel " << i;
}

} // namespace Vyn::Test
