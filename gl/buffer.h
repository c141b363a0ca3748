// An OpenGL buffer object, with the record of what is bound to each target.
#pragma once

#include "core/non_copyable.h"
#include "gl/binding_traits.h"

namespace Vyn {
namespace GL {

class BufferRange;

// The binding targets; values are the GL enums.
enum BufferType
{
	ARRAY_BUFFER = 0x8892,
	ELEMENT_ARRAY_BUFFER = 0x8893,
	PIXEL_PACK_BUFFER = 0x88EB,
	PIXEL_UNPACK_BUFFER = 0x88EC,
	UNIFORM_BUFFER = 0x8A11
};

// The usage hint given to the GL with the data; other GL values pass unchanged.
enum BufferUsage
{
	STREAM_DRAW = 0x88E0,
	STATIC_DRAW = 0x88E4
};

enum BufferAccess
{
	READ_ONLY = 0x88B8,
	WRITE_ONLY = 0x88B9,
	READ_WRITE = 0x88BA
};

// Requires GL_ARB_vertex_buffer_object, and GL_ARB_pixel_buffer_object for the
// pixel targets or GL_ARB_uniform_buffer_object for UNIFORM_BUFFER; throws
// unsupported_extension naming a missing one.
void require_buffer_type(BufferType type);

/* Owns one GL buffer name. With GL_ARB_direct_state_access every operation
addresses the buffer by name; without it, it binds the buffer to its own type
for the call and binds back what was there before.

Each target keeps a record of the buffer last bound through this class, so
binding the bound buffer again costs nothing. While a Mesh with a vertex array
object is bound, the element-array binding is that mesh's index buffer, and the
target refuses other buffers. */
class Buffer: private NonCopyable
{
public:
	// Requires what the type needs (require_buffer_type) and makes the GL name.
	explicit Buffer(BufferType type);
	// Unbinds the buffer from every target recorded for it, then deletes it.
	// While a Mesh owns the element-array binding, that record is dropped
	// without a GL call.
	~Buffer();

	// Stores the hint for later data calls; no GL call.
	void set_usage(BufferUsage usage_) { usage = usage_; }

	// Allocates the store (glBufferData), filled from source or undefined when
	// source is null, and records its size.
	void data(unsigned size, const void* source);
	// Writes size bytes at offset (glBufferSubData); the GL checks the bounds.
	void replace_data(unsigned offset, unsigned size, const void* source);
	// Maps the whole store through GL_ARB_map_buffer_range, direct state access
	// or GL_OES_mapbuffer, in that order of preference; null when the GL fails.
	// Throws invalid_operation "Buffer::map" when none of them is offered.
	void* map(BufferAccess access);
	// The GL's result, or true when there is no mapping facility.
	bool unmap();

	// Binds to the target unless recorded there already; a target other than
	// the buffer's own type is required first. With a Mesh bound, the element
	// array target accepts only that mesh's index buffer and does nothing for
	// it; any other buffer throws invalid_operation
	// "Buffer::bind_to(ELEMENT_ARRAY_BUFFER)".
	void bind_to(BufferType target) const;
	// Unbinds the target when anything is recorded there. Throws
	// invalid_operation "Buffer::unbind_from(ELEMENT_ARRAY_BUFFER)" for the
	// element array target while a Mesh is bound.
	static void unbind_from(BufferType target);
	// The recorded buffer, or the bound Mesh's index buffer for the element
	// array target; null when nothing is bound.
	static const Buffer* current(BufferType target);
	// The record of the target; std::invalid_argument "Buffer::binding" for a
	// value that is not a BufferType.
	static const Buffer*& binding(BufferType target);
	// Stores into the record without a GL call; true when it changed.
	static bool set_current(BufferType target, const Buffer* buffer);

	// A new range over the buffer, owned by the caller; std::out_of_range
	// "BufferRange::BufferRange" when it does not lie within the recorded size.
	BufferRange* create_range(unsigned offset, unsigned size);

	BufferType get_type() const { return type; }
	unsigned get_id() const { return id; }
	unsigned get_size() const { return size; }

private:
	void* map_range(BufferAccess access);

	BufferType type;
	BufferUsage usage = STATIC_DRAW;
	unsigned id = 0;
	unsigned size = 0;
};

// Buffers are bound per target.
template<>
struct BindingTraits<Buffer>
{
	using Target = BufferType;

	static const Buffer* current(BufferType target) { return Buffer::current(target); }
	static void bind(const Buffer& buffer, BufferType target) { buffer.bind_to(target); }
	static void unbind(BufferType target) { Buffer::unbind_from(target); }
};

} // namespace GL
} // namespace Vyn
