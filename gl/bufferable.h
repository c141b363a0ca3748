// The base of objects whose data lives in a buffer shared with others.
#pragma once

#include "gl/buffer.h"

namespace Vyn {
namespace GL {

/* The members of one buffer form a chain in buffer order: the first sits at
offset 0, every other one at the smallest multiple of its own alignment not
below the end of its predecessor. A member whose offset changes is marked
dirty and told through location_changed. Subclasses mark themselves dirty and
call update_offsets whenever their data size changes; users upload a dirty
member with update_buffer, or with refresh_async and the mapping it returns,
before drawing from the buffer. */
class Bufferable
{
public:
	// Writes a chain's members into one write-only mapping of their buffer.
	class BufferMapping;

	virtual ~Bufferable();

	// Leaves the current chain, if any, and joins the buffer: right after
	// the predecessor, or alone at offset 0 without one; null leaves every
	// buffer. Marks the object dirty. Throws std::invalid_argument
	// "Bufferable::use_buffer", before any change, for a predecessor in
	// another buffer.
	void use_buffer(Buffer* buffer, Bufferable* predecessor = nullptr);
	// Writes the object into its buffer (nothing when it is in none), first
	// growing the buffer to the chain's end when the object reaches the end;
	// growth loses the old contents, so the clean members are written again.
	void update_buffer() const;
	// Null when the object is not dirty; otherwise a mapping of the buffer,
	// grown as update_buffer would, owned by the caller. Throws
	// invalid_operation "Buffer::map" without a mapping facility.
	BufferMapping* refresh_async() const;
	// Leaves the chain (its neighbours are joined) and every buffer.
	void unlink_from_buffer();

	Buffer* get_buffer() const { return buffer; }
	unsigned get_offset() const { return offset; }
	bool is_dirty() const { return dirty; }

	virtual unsigned get_data_size() const = 0;
	virtual const void* get_data_pointer() const = 0;
	// At least 1.
	virtual unsigned get_alignment() const { return 1; }
	// Told after the offset changed.
	virtual void location_changed() const { }
	// Copies the data to the destination, or with null writes it into the
	// buffer at the object's offset.
	virtual void upload_data(char* destination) const;

protected:
	Bufferable() = default;
	// A copy holds the data of the original and is in no buffer: an owner
	// places copies with use_buffer.
	Bufferable(const Bufferable&) { }
	Bufferable& operator=(const Bufferable&) = delete;

	// Recomputes the offsets from this member to the end of its chain.
	void update_offsets();
	void mark_dirty() { dirty = true; }
	// For an object in no buffer whose data the GL has taken where it is.
	void mark_clean() const { dirty = false; }

private:
	void leave_chain();
	// Grows the buffer to the chain's end when this member reaches the
	// buffer's end and the chain does not fit; true when it grew.
	bool resize_buffer() const;
	void upload_neighbours(char* mapped, bool all) const;

	Buffer* buffer = nullptr;
	unsigned offset = 0;
	Bufferable* next = nullptr;
	Bufferable* prev = nullptr;
	mutable bool dirty = false;

	friend class BufferMapping;
};

class Bufferable::BufferMapping
{
public:
	// Grows the buffer as update_buffer would and maps it write-only.
	explicit BufferMapping(const Bufferable& bufferable);
	// Unmaps the buffer, when it was mapped; the GL's result is ignored.
	~BufferMapping();
	BufferMapping(const BufferMapping&) = delete;
	BufferMapping& operator=(const BufferMapping&) = delete;

	// Writes the object, then every dirty member of its chain (every member
	// when the buffer grew), and marks those members clean; the object itself
	// stays dirty. Writes nothing when the GL gave no mapping.
	void upload_data();

	const Bufferable& get_bufferable() const { return *bufferable; }
	bool is_mapped() const { return mapped; }
	bool was_buffer_resized() const { return buffer_resized; }

private:
	const Bufferable* bufferable;
	char* mapped = nullptr;
	bool buffer_resized = false;
};

} // namespace GL
} // namespace Vyn
