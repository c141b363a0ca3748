/*
 * Tracks which BufferRange is bound at each indexed uniform-buffer binding point in a process-wide
 * table, so that bind_to and unbind_from make a GL call only when the recorded binding changes.
 * binding checks the target and index and grows the table on demand. set_current compares and
 * stores. The destructor clears every index that still records the range. Binding a range also
 * records its buffer as the target's non-indexed binding in Buffer's own record.
 */
#include "gl/buffer_range.h"

#include <stdexcept>
#include <vector>

#include "gl/extensions.h"
#include "gl/state.h"

namespace Vyn {
namespace GL {

namespace {

std::vector<const BufferRange*>& range_table()
{
	// A function-local static, so the table exists before any range is bound; an entry is null
	// where nothing is recorded.
	static std::vector<const BufferRange*> table;
	return table;
}

} // namespace

BufferRange::BufferRange(Buffer& buffer_, unsigned offset_, unsigned size_):
	buffer(&buffer_),
	offset(offset_),
	size(size_)
{
	// In 64 bits, so that offset + size cannot wrap past the test.
	const unsigned long long end = static_cast<unsigned long long>(offset) + size;
	if(offset > buffer->get_size() || end > buffer->get_size())
		throw std::out_of_range("BufferRange::BufferRange");
}

BufferRange::~BufferRange()
{
	const std::vector<const BufferRange*>& table = range_table();
	// Every index is checked, since one range may be bound at several indices; unbind_from clears
	// each entry, so no pointer to the destroyed range stays in the table.
	for(unsigned i = 0; i < table.size(); ++i)
		if(table[i] == this)
			unbind_from(UNIFORM_BUFFER, i);
}

void BufferRange::data(const void* source) const
{
	buffer->replace_data(offset, size, source);
}

void BufferRange::bind_to(BufferType target, unsigned index) const
{
	if(target != buffer->get_type())
		require_buffer_type(target);
	// False means this range is already recorded at the index, so no GL call is made.
	if(!set_current(target, index, this))
		return;
	// glBindBufferRange also changes the target's non-indexed binding, so the Buffer record is
	// updated to match.
	Buffer::set_current(target, buffer);
	glBindBufferRange(target, index, buffer->get_id(), offset, size);
}

void BufferRange::unbind_from(BufferType target, unsigned index)
{
	if(!set_current(target, index, nullptr))
		return;
	Buffer::set_current(UNIFORM_BUFFER, nullptr);
	glBindBufferBase(target, index, 0);
}

const BufferRange*& BufferRange::binding(BufferType target, unsigned index)
{
	if(target != UNIFORM_BUFFER)
		throw std::invalid_argument("BufferRange::binding");
	if(index >= get_n_uniform_buffer_bindings())
		throw std::out_of_range("BufferRange::binding");
	std::vector<const BufferRange*>& table = range_table();
	// For example, index 3 on an empty table resizes it to 4 null entries; the returned reference
	// stays valid only until the table grows again.
	if(table.size() < index + 1)
		table.resize(index + 1, nullptr);
	return table[index];
}

bool BufferRange::set_current(BufferType target, unsigned index, const BufferRange* range)
{
	const BufferRange*& slot = binding(target, index);
	if(slot == range)
		return false;
	slot = range;
	return true;
}

unsigned BufferRange::get_n_uniform_buffer_bindings()
{
	// Queried once, on the first call, and cached after that, so a current GL context is needed
	// the first time.
	static const unsigned count = get_i(GL_MAX_UNIFORM_BUFFER_BINDINGS);
	return count;
}

unsigned BufferRange::get_uniform_buffer_alignment()
{
	static const unsigned alignment = get_i(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT);
	return alignment;
}

} // namespace GL
} // namespace Vyn
