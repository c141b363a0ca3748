/*
 * Holds either a program's plain uniform values or the byte image of a named block. Default blocks
 * keep location-value pairs sorted by location and send them at each apply; buffer-backed blocks
 * write values into their image, stay dirty until uploaded, and bind their buffer range at apply.
 */
#include "gl/uniform_block.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "gl/buffer_range.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/invalid_operation.h"
#include "gl/uniform.h"

namespace Vyn::GL {

UniformBlock::UniformBlock()
{
	static ExtensionRequirement shaders(ARB_shader_objects);
}

UniformBlock::UniformBlock(unsigned size_)
{
	static ExtensionRequirement uniform_buffers(ARB_uniform_buffer_object);
	// Checked after the extension requirement, so a missing extension is reported first.
	if(size_==0)
		throw std::invalid_argument("UniformBlock::UniformBlock");
	size = size_;
	data.assign(size, 0);
}

// The range goes first; the base then leaves the buffer chain.
UniformBlock::~UniformBlock()
{
	buf_range.reset();
}

void UniformBlock::attach(const Program::UniformInfo& member, const Uniform& value)
{
	if(!is_buffer_backed())
	{
		set_value(member.location, value);
		return;
	}
	const unsigned offset = member.location;
	// An offset beyond the image writes nothing, yet the block is still marked dirty.
	if(offset<size)
		value.store(member, data.data()+offset, size-offset);
	mark_dirty();
}

void UniformBlock::attach(int location, const Uniform& value)
{
	if(is_buffer_backed())
		throw invalid_operation("UniformBlock::attach");
	set_value(location, value);
}

void UniformBlock::set_value(int location, const Uniform& value)
{
	// Binary search keeps the entries sorted by location; a repeated location replaces the earlier
	// value.
	const auto place = std::lower_bound(uniforms.begin(), uniforms.end(), location,
		[](const std::pair<int, const Uniform*>& entry, int key) { return entry.first<key; });
	if(place!=uniforms.end() && place->first==location)
		place->second = &value;
	else
		uniforms.insert(place, { location, &value });
}

void UniformBlock::apply(int bind_point)
{
	// A negative point goes with the default kind, and 0 or more with the buffer-backed kind.
	if(is_buffer_backed()!=(bind_point>=0))
		throw invalid_operation("UniformBlock::apply");
	if(!is_buffer_backed())
	{
		for(const auto& entry: uniforms)
			entry.second->apply(entry.first);
		return;
	}

	if(!get_buffer())
		throw invalid_operation("UniformBlock::apply");
	// An upload is also needed when the range is missing, as after location_changed dropped it.
	if(is_dirty() || !buf_range)
		update_buffer();
	buf_range->bind_to(UNIFORM_BUFFER, bind_point);
}

unsigned UniformBlock::get_alignment() const
{
	return BufferRange::get_uniform_buffer_alignment();
}

void UniformBlock::location_changed() const
{
	// The range was made at the old offset, so it is remade at the next upload.
	buf_range.reset();
}

void UniformBlock::upload_data(char* destination) const
{
	if(!buf_range)
		buf_range = std::make_unique<BufferRange>(*get_buffer(), get_offset(), size);
	// A non-null destination is memory the image is copied into directly; otherwise the range
	// uploads the image itself.
	if(destination)
		std::memcpy(destination, data.data(), size);
	else
		buf_range->data(data.data());
}

} // namespace Vyn::GL
