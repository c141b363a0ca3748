// Test helper: the contents of a buffer as the GL holds them, read with
// glGetBufferSubData behind the engine's back (the GL binding is put back).
#pragma once

#include <vector>

#include <GL/gl.h>
#include <GL/glext.h>

#include "gl/buffer.h"
#include "gl/extensions.h"

namespace Vyn::Test {

inline GLenum binding_query_of(GL::BufferType type)
{
	switch(type)
	{
	case GL::ARRAY_BUFFER: return GL_ARRAY_BUFFER_BINDING;
	case GL::ELEMENT_ARRAY_BUFFER: return GL_ELEMENT_ARRAY_BUFFER_BINDING;
	case GL::PIXEL_PACK_BUFFER: return GL_PIXEL_PACK_BUFFER_BINDING;
	case GL::PIXEL_UNPACK_BUFFER: return GL_PIXEL_UNPACK_BUFFER_BINDING;
	case GL::UNIFORM_BUFFER: return GL_UNIFORM_BUFFER_BINDING;
	}
	return 0;
}

// The name the GL has bound to the target.
inline unsigned gl_binding(GL::BufferType type)
{
	GLint name = 0;
	glGetIntegerv(binding_query_of(type), &name);
	return name;
}

inline std::vector<unsigned char> read_back(const GL::Buffer& buffer, unsigned offset, unsigned size)
{
	static const auto get_sub_data = reinterpret_cast<PFNGLGETBUFFERSUBDATAPROC>(GL::get_proc_address("glGetBufferSubData"));
	std::vector<unsigned char> bytes(size);
	const GL::BufferType type = buffer.get_type();
	const unsigned previous = gl_binding(type);
	GL::glBindBuffer(type, buffer.get_id());
	get_sub_data(type, offset, size, bytes.data());
	GL::glBindBuffer(type, previous);
	return bytes;
}

inline std::vector<unsigned char> read_back(const GL::Buffer& buffer)
{
	return read_back(buffer, 0, buffer.get_size());
}

} // namespace Vyn::Test
