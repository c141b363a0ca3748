/*
 * Stores element indices as raw bytes at a width chosen from the largest index, widening in place
 * as larger ones arrive, and draws them with glDrawRangeElements or glDrawElements. Appended
 * indices pass through append_index, which updates min and max and widens before store writes the
 * bytes. Joining two batches puts a restart value or degenerate indices between them through
 * append_joint. The static current_restart_index mirrors the GL's restart state across every
 * batch, so draw calls the GL only when a batch needs a different index.
 */
#include "gl/batch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "gl/binding_guard.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/invalid_operation.h"
#include "gl/state.h"

namespace Vyn {
namespace GL {

namespace {

unsigned size_of(DataType type)
{
	switch(type)
	{
	case UNSIGNED_SHORT: return 2;
	case UNSIGNED_INT: return 4;
	default: return 1;
	}
}

// The all-ones value of each width, which is never stored as a real index.
unsigned restart_value(DataType type)
{
	switch(type)
	{
	case UNSIGNED_SHORT: return 0xFFFF;
	case UNSIGNED_INT: return 0xFFFFFFFF;
	default: return 0xFF;
	}
}

// memcpy reads the index at any alignment of the byte array; position counts indices, not bytes.
unsigned read_index(const unsigned char* data, unsigned position, unsigned size)
{
	switch(size)
	{
	case 2: { std::uint16_t value; std::memcpy(&value, data + position * 2, 2); return value; }
	case 4: { std::uint32_t value; std::memcpy(&value, data + position * 4, 4); return value; }
	default: return data[position];
	}
}

void write_index(unsigned char* data, unsigned position, unsigned size, unsigned value)
{
	switch(size)
	{
	case 2: { const std::uint16_t narrow = value; std::memcpy(data + position * 2, &narrow, 2); break; }
	case 4: { const std::uint32_t wide = value; std::memcpy(data + position * 4, &wide, 4); break; }
	default: data[position] = value;
	}
}

// Types with no degenerate join, so appending one batch to another needs primitive restart.
bool joins_with_restart_only(PrimitiveType type)
{
	return type == LINE_LOOP || type == LINE_STRIP || type == TRIANGLE_FAN;
}

bool has_primitive_restart()
{
	return VYN_primitive_restart || NV_primitive_restart;
}

void disable_restart()
{
	if(VYN_primitive_restart)
		disable(GL_PRIMITIVE_RESTART);
	else
		glDisableClientState(GL_PRIMITIVE_RESTART_NV);
}

} // namespace

Batch::Loader::Loader(Batch& batch):
	DataFile::ObjectLoader<Batch>(batch)
{
	add("indices", &Loader::indices);
}

void Batch::Loader::indices(const std::vector<unsigned>& list)
{
	obj.append(list);
}

Batch::Batch(PrimitiveType type):
	prim_type(type)
{ }

unsigned Batch::get_index_size() const
{
	return size_of(index_type);
}

unsigned Batch::get_index(unsigned position) const
{
	return read_index(data.data(), position, get_index_size());
}

void Batch::set_data_type(DataType type)
{
	if((type == UNSIGNED_BYTE && max_index > 0xFE) || (type == UNSIGNED_SHORT && max_index > 0xFFFE))
		throw invalid_operation("Batch::set_data_type");
	if(type != UNSIGNED_BYTE && type != UNSIGNED_SHORT && type != UNSIGNED_INT)
		throw std::invalid_argument("Batch::set_data_type");

	const unsigned old_size = get_index_size();
	const unsigned new_size = size_of(type);
	const unsigned old_restart = restart_value(index_type);
	const unsigned new_restart = restart_value(type);
	const unsigned count = size();
	// Restart values map to the new width's restart value, so joints stay restarts: 0xFF becomes
	// 0xFFFF when a byte batch widens.
	const auto convert = [&](unsigned position) {
		const unsigned value = read_index(data.data(), position, old_size);
		write_index(data.data(), position, new_size, value == old_restart ? new_restart : value);
	};
	// Widening walks backwards and narrowing forwards, so that no index is
	// overwritten before it is read.
	if(new_size > old_size)
	{
		// Example: bytes 3, 0xFF, 7 widened to shorts grow to 6 bytes; position 2 writes bytes
		// 4–5, position 1 writes 0xFFFF at 2–3, and position 0 writes 3 at 0–1. Going forwards
		// would overwrite byte 1 before reading it.
		data.resize(count * new_size);
		for(unsigned position = count; position-- > 0; )
			convert(position);
	}
	else if(new_size < old_size)
	{
		for(unsigned position = 0; position < count; ++position)
			convert(position);
		data.resize(count * new_size);
	}

	index_type = type;
	update_offsets();
	mark_dirty();
}

void Batch::append_index(unsigned index)
{
	// The first index sets both bounds; later ones only widen them.
	if(data.empty())
		min_index = max_index = index;
	else
	{
		min_index = std::min(min_index, index);
		max_index = std::max(max_index, index);
	}

	// Widening comes before store, so the new index is written at the new width: 300 in a byte
	// batch exceeds 0xFE and switches to UNSIGNED_SHORT, while 70000 switches straight to
	// UNSIGNED_INT.
	if(max_index > 0xFFFE && index_type != UNSIGNED_INT)
		set_data_type(UNSIGNED_INT);
	else if(max_index > 0xFE && index_type == UNSIGNED_BYTE)
		set_data_type(UNSIGNED_SHORT);
	store(index);
}

// Writes bytes without touching min or max, so append_joint uses it for restart values that must
// not widen the range.
void Batch::store(unsigned value)
{
	const unsigned size = get_index_size();
	const std::size_t position = data.size();
	data.resize(position + size);
	write_index(data.data() + position, 0, size, value);
}

Batch& Batch::append(unsigned index)
{
	append_index(index);
	update_offsets();
	mark_dirty();
	return *this;
}

Batch& Batch::append(const std::vector<unsigned>& indices)
{
	if(indices.empty())
		return *this;
	data.reserve(data.size() + indices.size() * get_index_size());
	for(unsigned index: indices)
		append_index(index);
	update_offsets();
	mark_dirty();
	return *this;
}

Batch& Batch::append(const Batch& other)
{
	if(other.prim_type != prim_type)
		throw std::invalid_argument("Batch::append");
	// Without core restart these types need GL_NV_primitive_restart, so by the time append_joint
	// runs, restart is available for them.
	if(joins_with_restart_only(prim_type) && !VYN_primitive_restart)
	{
		static ExtensionRequirement nv_restart(NV_primitive_restart);
		static ExtensionRequirement legacy(VYN_legacy_features);
	}
	if(other.data.empty())
		return *this;

	// An empty batch simply takes the other's indices.
	if(!data.empty())
		append_joint(other);
	const unsigned count = other.size();
	for(unsigned position = 0; position < count; ++position)
		append_index(other.get_index(position));
	update_offsets();
	mark_dirty();
	return *this;
}

void Batch::append_joint(const Batch& other)
{
	if(prim_type == POINTS || prim_type == LINES || prim_type == TRIANGLES || prim_type == QUADS)
		return;

	if(has_primitive_restart())
	{
		restart = true;
		store(restart_value(index_type));
		return;
	}

	// Without restart, strips are joined by repeating the last index and the other's first, which
	// gives zero-area triangles or quads.
	const unsigned last = get_index(size() - 1);
	const unsigned first = other.get_index(0);
	if(prim_type == TRIANGLE_STRIP)
	{
		// Example: 5 indices plus last and first make 7, an odd count, so first is repeated to
		// reach 8 and the other strip starts at an even position.
		append_index(last);
		append_index(first);
		// Keeps the winding of the second strip.
		if(size() % 2)
			append_index(first);
	}
	else if(prim_type == QUAD_STRIP)
	{
		append_index(last);
		append_index(last);
		append_index(first);
		append_index(first);
	}
}

bool Batch::can_append(PrimitiveType type) const
{
	if(type != prim_type)
		return false;
	if(joins_with_restart_only(type))
		return has_primitive_restart();
	return true;
}

void Batch::draw() const
{
	if(restart)
	{
		const unsigned wanted = restart_value(index_type);
		if(wanted != current_restart_index)
			set_restart_index(wanted);
	}
	else if(current_restart_index && max_index >= current_restart_index)
	{
		// Another batch left restart on with an index this batch may use as a vertex, such as 0xFF
		// from a byte batch while this one reaches 300; when max_index is below it, no element can
		// match and restart stays on.
		disable_restart();
		current_restart_index = 0;
	}

	BindingGuard<Buffer> bound(get_buffer(), ELEMENT_ARRAY_BUFFER);
	const void* address = data.data();
	if(get_buffer())
	{
		if(is_dirty())
			update_buffer();
		// With a buffer, the element pointer is the byte offset of the data in it; otherwise it
		// points at client memory.
		address = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(get_offset()));
	}

	if(EXT_draw_range_elements)
		glDrawRangeElements(prim_type, min_index, max_index, size(), index_type, address);
	else
		glDrawElements(prim_type, size(), index_type, address);
}

void Batch::set_restart_index(unsigned index)
{
	if(VYN_primitive_restart)
	{
		if(!index)
			disable(GL_PRIMITIVE_RESTART);
		else
		{
			// Enabling is needed only when going from off to on; moving between indices needs just
			// the new index.
			if(!current_restart_index)
				enable(GL_PRIMITIVE_RESTART);
			glPrimitiveRestartIndex(index);
		}
	}
	else
	{
		static ExtensionRequirement nv_restart(NV_primitive_restart);
		static ExtensionRequirement legacy(VYN_legacy_features);
		if(!index)
			glDisableClientState(GL_PRIMITIVE_RESTART_NV);
		else
		{
			if(!current_restart_index)
				glEnableClientState(GL_PRIMITIVE_RESTART_NV);
			glPrimitiveRestartIndexNV(index);
		}
	}
	current_restart_index = index;
}

} // namespace GL
} // namespace Vyn
