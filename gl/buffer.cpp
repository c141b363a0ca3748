/*
 * Wraps a GL buffer object and keeps, for each binding target, a record of the buffer last bound
 * through Buffer, so repeated binds skip the GL. Operations use direct state access when it is
 * offered; otherwise a BindingGuard binds the buffer to its own type for the call and restores the
 * previous binding. The element-array target defers to the current Mesh: while one is bound,
 * current reports its index buffer and bind_to and unbind_from refuse anything else. The
 * destructor clears every record naming the buffer before deleting the name.
 */
#include "gl/buffer.h"

#include <iterator>
#include <stdexcept>

#include "gl/binding_guard.h"
#include "gl/buffer_range.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/invalid_operation.h"
#include "gl/mesh.h"

namespace Vyn {
namespace GL {

namespace {

// The index buffer of the bound mesh that owns the element-array binding, or null.
const Buffer* mesh_index_buffer()
{
	const Mesh* mesh = Mesh::current();
	return mesh ? mesh->get_index_buffer() : nullptr;
}

// Only the element-array target is ever owned, and only while some Mesh is current.
bool owned_by_mesh(BufferType target)
{
	return target == ELEMENT_ARRAY_BUFFER && Mesh::current();
}

unsigned map_range_bits(BufferAccess access)
{
	switch(access)
	{
	case READ_ONLY: return GL_MAP_READ_BIT;
	case WRITE_ONLY: return GL_MAP_WRITE_BIT;
	case READ_WRITE: return GL_MAP_READ_BIT | GL_MAP_WRITE_BIT;
	}
	// Reached only for a value outside the three accesses.
	return 0;
}

// The order matters only as the index into binding's record array.
constexpr BufferType all_types[] = {
	ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER, PIXEL_PACK_BUFFER, PIXEL_UNPACK_BUFFER, UNIFORM_BUFFER };

} // namespace

void require_buffer_type(BufferType type)
{
	static ExtensionRequirement buffers(ARB_vertex_buffer_object);
	if(type == PIXEL_PACK_BUFFER || type == PIXEL_UNPACK_BUFFER)
	{
		static ExtensionRequirement pixel_buffers(ARB_pixel_buffer_object);
	}
	else if(type == UNIFORM_BUFFER)
	{
		static ExtensionRequirement uniform_buffers(ARB_uniform_buffer_object);
	}
}

Buffer::Buffer(BufferType type_):
	type(type_)
{
	require_buffer_type(type);
	if(ARB_direct_state_access)
		glCreateBuffers(1, &id);
	else
		glGenBuffers(1, &id);
}

Buffer::~Buffer()
{
	// Clears each target recorded for this buffer; unbind_from would throw for the element target
	// while a Mesh is bound, so there only the record is cleared.
	for(BufferType target: all_types)
	{
		if(binding(target) != this)
			continue;
		if(owned_by_mesh(target))
			set_current(target, nullptr);
		else
			unbind_from(target);
	}
	glDeleteBuffers(1, &id);
}

void Buffer::data(unsigned size_, const void* source)
{
	if(ARB_direct_state_access)
		glNamedBufferData(id, size_, source, usage);
	else
	{
		BindingGuard<Buffer> bound(this, type);
		glBufferData(type, size_, source, usage);
	}
	// size is recorded only after the GL call, and map_range maps exactly this many bytes.
	size = size_;
}

void Buffer::replace_data(unsigned offset, unsigned size_, const void* source)
{
	if(ARB_direct_state_access)
		glNamedBufferSubData(id, offset, size_, source);
	else
	{
		BindingGuard<Buffer> bound(this, type);
		glBufferSubData(type, offset, size_, source);
	}
}

void* Buffer::map(BufferAccess access)
{
	if(ARB_map_buffer_range)
		return map_range(access);
	if(ARB_direct_state_access)
		return glMapNamedBuffer(id, access);
	if(OES_mapbuffer)
	{
		BindingGuard<Buffer> bound(this, type);
		return glMapBuffer(type, access);
	}
	throw invalid_operation("Buffer::map");
}

void* Buffer::map_range(BufferAccess access)
{
	const unsigned bits = map_range_bits(access);
	// Mapping starts at 0 with the recorded size, so it covers the whole store as data last
	// allocated it.
	if(ARB_direct_state_access)
		return glMapNamedBufferRange(id, 0, size, bits);
	BindingGuard<Buffer> bound(this, type);
	return glMapBufferRange(type, 0, size, bits);
}

bool Buffer::unmap()
{
	if(ARB_direct_state_access)
		return glUnmapNamedBuffer(id) != GL_FALSE;
	if(OES_mapbuffer)
	{
		BindingGuard<Buffer> bound(this, type);
		return glUnmapBuffer(type) != GL_FALSE;
	}
	return true;
}

void Buffer::bind_to(BufferType target) const
{
	if(target != type)
		require_buffer_type(target);
	if(owned_by_mesh(target))
	{
		// The mesh's index buffer is already the element binding, so no GL call is made.
		if(this != mesh_index_buffer())
			throw invalid_operation("Buffer::bind_to(ELEMENT_ARRAY_BUFFER)");
		return;
	}
	if(set_current(target, this))
		glBindBuffer(target, id);
}

void Buffer::unbind_from(BufferType target)
{
	if(owned_by_mesh(target))
		throw invalid_operation("Buffer::unbind_from(ELEMENT_ARRAY_BUFFER)");
	if(set_current(target, nullptr))
		glBindBuffer(target, 0);
}

const Buffer* Buffer::current(BufferType target)
{
	if(owned_by_mesh(target))
		return mesh_index_buffer();
	return binding(target);
}

const Buffer*& Buffer::binding(BufferType target)
{
	// One slot per entry of all_types, zero-initialised and returned by reference so that
	// set_current writes through it.
	static const Buffer* bound[std::size(all_types)] = { };
	for(unsigned i = 0; i < std::size(all_types); ++i)
		if(all_types[i] == target)
			return bound[i];
	throw std::invalid_argument("Buffer::binding");
}

bool Buffer::set_current(BufferType target, const Buffer* buffer)
{
	const Buffer*& slot = binding(target);
	if(slot == buffer)
		return false;
	slot = buffer;
	return true;
}

BufferRange* Buffer::create_range(unsigned offset, unsigned size_)
{
	return new BufferRange(*this, offset, size_);
}

} // namespace GL
} // namespace Vyn
