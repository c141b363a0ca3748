// A list of element indices for one primitive type.
#pragma once

#include <vector>

#include "datafile/object_loader.h"
#include "gl/bufferable.h"
#include "gl/data_type.h"
#include "gl/primitive_type.h"

namespace Vyn {
namespace GL {

/* Indices are stored in the smallest of UNSIGNED_BYTE, UNSIGNED_SHORT and
UNSIGNED_INT that holds them, and widen as larger ones arrive; the all-ones
value of the type is the primitive-restart value, so a byte batch holds
indices up to 254 and a short batch up to 65534. A batch in a buffer is drawn
from it, one in no buffer from client memory. */
class Batch: public Bufferable
{
public:
	// "indices" with a list of unsigned integers appends them.
	class Loader: public DataFile::ObjectLoader<Batch>
	{
	public:
		explicit Loader(Batch& batch);

	private:
		void indices(const std::vector<unsigned>& list);
	};

	explicit Batch(PrimitiveType type);

	// Converts every index to the type. Throws invalid_operation
	// "Batch::set_data_type" when the largest index does not fit and
	// std::invalid_argument "Batch::set_data_type" for a type that is not an
	// index type, leaving the batch as it was.
	void set_data_type(DataType type);

	Batch& append(unsigned index);
	// An empty list changes nothing.
	Batch& append(const std::vector<unsigned>& indices);
	/* Joins the other batch's indices behind these: list types directly,
	the others with a restart value between them when primitive restart is
	available, else triangle and quad strips with degenerate elements. Throws
	std::invalid_argument "Batch::append" for another primitive type, and
	unsupported_extension when line loops, line strips and triangle fans
	would need GL_NV_primitive_restart (or GL_VYN_legacy_features with it). */
	Batch& append(const Batch& other);
	// Whether append of a batch of the type would succeed.
	bool can_append(PrimitiveType type) const;

	/* Draws against the vertex array applied now (glDrawRangeElements when
	available, else glDrawElements), after setting the restart state the
	indices need. A dirty batch in a buffer is uploaded first. The element
	array binding is put back afterwards; while a Mesh is bound, drawing from
	another buffer or from client memory fails as Buffer's binding does. */
	void draw() const;
	// Turns primitive restart on with the index, or off with 0.
	static void set_restart_index(unsigned index);

	PrimitiveType get_type() const { return prim_type; }
	DataType get_index_type() const { return index_type; }
	// 1, 2 or 4 bytes.
	unsigned get_index_size() const;
	unsigned size() const { return data.size() / get_index_size(); }
	// The index at the position; no bounds check.
	unsigned get_index(unsigned position) const;
	unsigned get_min_index() const { return min_index; }
	unsigned get_max_index() const { return max_index; }
	// Whether the indices hold restart values.
	bool has_restart() const { return restart; }

	unsigned get_data_size() const override { return data.size(); }
	const void* get_data_pointer() const override { return data.data(); }
	unsigned get_alignment() const override { return get_index_size(); }

private:
	void append_index(unsigned index);
	void append_joint(const Batch& other);
	void store(unsigned value);

	PrimitiveType prim_type;
	DataType index_type = UNSIGNED_BYTE;
	std::vector<unsigned char> data;
	unsigned min_index = 0;
	unsigned max_index = 0;
	bool restart = false;

	// The restart index last given to the GL; 0 when restart is off.
	static inline unsigned current_restart_index = 0;
};

} // namespace GL
} // namespace Vyn
