// A window into a buffer, bindable to indexed uniform-buffer binding points.
#pragma once

#include "core/non_copyable.h"
#include "gl/buffer.h"

namespace Vyn {
namespace GL {

/* Holds no GL object: its one GL effect is the indexed binding. A record per
binding index says which range is bound there; indexed binding also changes
the target's non-indexed binding, which the Buffer record follows. */
class BufferRange: private NonCopyable
{
public:
	// The buffer is not owned and must outlive the range. Throws
	// std::out_of_range "BufferRange::BufferRange" unless offset + size lies
	// within the buffer's recorded size (an empty range at the end is fine).
	BufferRange(Buffer& buffer, unsigned offset, unsigned size);
	// Unbinds the range from every index recorded for it.
	~BufferRange();

	// Writes the range's size in bytes from source at its offset.
	void data(const void* source) const;

	// Binds the range at the index (glBindBufferRange) unless it is recorded
	// there already; a target other than the buffer's type is required first.
	// Fails as binding does.
	void bind_to(BufferType target, unsigned index) const;
	// Unbinds the index (glBindBufferBase with 0) when a range is recorded there.
	static void unbind_from(BufferType target, unsigned index);
	// The record of the index, growing the table to reach it. Throws
	// std::invalid_argument "BufferRange::binding" for a target other than
	// UNIFORM_BUFFER and std::out_of_range "BufferRange::binding" for an index
	// not below get_n_uniform_buffer_bindings.
	static const BufferRange*& binding(BufferType target, unsigned index);
	// Stores into the record without a GL call; true when it changed.
	static bool set_current(BufferType target, unsigned index, const BufferRange* range);

	// GL_MAX_UNIFORM_BUFFER_BINDINGS and GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT,
	// queried on the first call.
	static unsigned get_n_uniform_buffer_bindings();
	static unsigned get_uniform_buffer_alignment();

	Buffer& get_buffer() const { return *buffer; }
	unsigned get_offset() const { return offset; }
	unsigned get_size() const { return size; }

private:
	Buffer* buffer;
	unsigned offset;
	unsigned size;
};

} // namespace GL
} // namespace Vyn
