// A mesh: vertices in one vertex array, batches of indices, and the vertex
// array object that binds them.
#pragma once

#include <memory>

#include "gl/bindable.h"
#include "gl/buffer.h"

namespace Vyn {
namespace GL {

/* While a mesh is bound, its vertex array object holds the element-array
binding, which is the mesh's index buffer; Buffer defers to it. */
class Mesh: public Bindable<Mesh>
{
public:
	Mesh();
	~Mesh();

	// Makes the vertex array object and the index buffer on first use.
	// Requires GL_ARB_vertex_array_object.
	void bind() const;
	static void unbind();

	// Null until the mesh was first bound.
	const Buffer* get_index_buffer() const { return index_buffer.get(); }

private:
	mutable std::unique_ptr<Buffer> index_buffer;
	mutable unsigned vertex_array_object = 0;
};

} // namespace GL
} // namespace Vyn
