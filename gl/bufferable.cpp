/*
 * Keeps the objects that share one buffer in a doubly linked chain and lays them out one after
 * another, each at its own alignment. update_offsets walks from a member to the end of the chain.
 * resize_buffer grows the buffer when the chain no longer fits; growing discards the contents, so
 * the neighbours are written again. update_buffer writes directly, holding one binding across all
 * its writes, and BufferMapping does the same work through a write-only mapping.
 */
#include "gl/bufferable.h"

#include <cstring>
#include <optional>
#include <stdexcept>

#include "gl/binding_guard.h"
#include "gl/extensions.h"

namespace Vyn {
namespace GL {

Bufferable::~Bufferable()
{
	leave_chain();
}

void Bufferable::use_buffer(Buffer* buffer_, Bufferable* predecessor)
{
	// Checked before anything changes, so a throw leaves both chains untouched.
	if(predecessor && predecessor->buffer != buffer_)
		throw std::invalid_argument("Bufferable::use_buffer");

	if(buffer)
		leave_chain();

	buffer = buffer_;
	if(buffer)
	{
		prev = predecessor;
		// Without a predecessor the member starts a chain of its own, with prev and next null.
		if(predecessor)
		{
			next = predecessor->next;
			if(next)
				next->prev = this;
			predecessor->next = this;
		}
	}

	dirty = true;
	// Recomputes the offset of this member and of every successor from its new place.
	update_offsets();
}

void Bufferable::leave_chain()
{
	if(prev)
		prev->next = next;
	if(next)
	{
		next->prev = prev;
		// The successor now follows prev, or starts the chain, so its offset and those after it
		// are recomputed.
		next->update_offsets();
	}
	next = nullptr;
	prev = nullptr;
}

void Bufferable::unlink_from_buffer()
{
	leave_chain();
	buffer = nullptr;
}

void Bufferable::update_offsets()
{
	for(Bufferable* member = this; member; member = member->next)
	{
		unsigned candidate = 0;
		if(member->prev)
			candidate = member->prev->offset + member->prev->get_data_size();
		const unsigned alignment = member->get_alignment();
		// Rounds up to a multiple of the alignment: an end of 10 with alignment 4 gives 13, minus
		// 13 % 4 = 1, so 12.
		candidate += alignment - 1;
		candidate -= candidate % alignment;
		// Only a member that moved is marked dirty and notified, but the walk still continues to
		// the end of the chain.
		if(candidate != member->offset)
		{
			member->offset = candidate;
			member->dirty = true;
			member->location_changed();
		}
	}
}

bool Bufferable::resize_buffer() const
{
	// Only a member whose data reaches the buffer's end can need growth, so the others return
	// without walking the chain.
	if(offset + get_data_size() < buffer->get_size())
		return false;

	const Bufferable* last = this;
	while(last->next)
		last = last->next;
	const unsigned end = last->offset + last->get_data_size();
	if(buffer->get_size() >= end)
		return false;

	// Null data reallocates the buffer at the chain's full size without contents.
	buffer->data(end, nullptr);
	return true;
}

void Bufferable::update_buffer() const
{
	if(!buffer)
		return;

	// One binding for every upload of the operation.
	std::optional<BindingGuard<Buffer>> bound;
	// With direct state access the buffer is written without being bound.
	if(!ARB_direct_state_access)
		bound.emplace(buffer, buffer->get_type());

	if(resize_buffer())
		upload_neighbours(nullptr, false);
	upload_data(nullptr);
	dirty = false;
}

// The clean members (or all of them), nearest predecessor first, then the
// successors; into the mapping, or with null into the buffer, where the
// members keep their flags.
void Bufferable::upload_neighbours(char* mapped, bool all) const
{
	const auto upload = [mapped, all](const Bufferable& member) {
		if(mapped)
		{
			if(!member.dirty && !all)
				return;
			member.upload_data(mapped + member.offset);
			member.dirty = false;
		}
		else if(!member.dirty)
			member.upload_data(nullptr);
	};
	for(const Bufferable* member = prev; member; member = member->prev)
		upload(*member);
	for(const Bufferable* member = next; member; member = member->next)
		upload(*member);
}

Bufferable::BufferMapping* Bufferable::refresh_async() const
{
	if(!dirty || !buffer)
		return nullptr;
	return new BufferMapping(*this);
}

void Bufferable::upload_data(char* destination) const
{
	const unsigned size = get_data_size();
	if(!destination)
		buffer->replace_data(offset, size, get_data_pointer());
	else if(size)
		std::memcpy(destination, get_data_pointer(), size);
}

Bufferable::BufferMapping::BufferMapping(const Bufferable& bufferable_):
	bufferable(&bufferable_),
	buffer_resized(bufferable_.resize_buffer())
{
	// Growth happens before mapping, so the mapping covers the whole chain; a null mapping leaves
	// mapped null, and upload_data then does nothing.
	mapped = static_cast<char*>(bufferable->buffer->map(WRITE_ONLY));
}

Bufferable::BufferMapping::~BufferMapping()
{
	if(mapped)
		bufferable->buffer->unmap();
}

void Bufferable::BufferMapping::upload_data()
{
	if(!mapped)
		return;
	bufferable->upload_data(mapped + bufferable->offset);
	// After a resize, all is true, so every member is written, because the grown buffer lost its
	// contents.
	bufferable->upload_neighbours(mapped, buffer_resized);
}

} // namespace GL
} // namespace Vyn
