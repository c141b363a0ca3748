// A mesh: vertices in one vertex array, batches of indices, and the vertex
// array object that binds them.
#pragma once

#include <memory>
#include <vector>

#include "gl/batch.h"
#include "gl/bindable.h"
#include "gl/buffer.h"
#include "gl/vertex_array.h"

namespace Vyn {
namespace GL {

/* While a mesh is bound, its vertex array object holds the element-array
binding, which is the mesh's index buffer; Buffer defers to it. */
class Mesh: public Bindable<Mesh>
{
public:
	explicit Mesh(const VertexFormat& format);
	~Mesh();

	VertexArray& get_vertices() { return vertices; }
	const VertexArray& get_vertices() const { return vertices; }
	// Joins the batch to the last one when that can take its primitive type,
	// else keeps a copy of it; the given batch is not kept. Fails as
	// Batch::append does.
	void add_batch(const Batch& batch);
	const std::vector<Batch>& get_batches() const { return batches; }

	// Makes the vertex array object and the index buffer on first use.
	// Requires GL_ARB_vertex_array_object.
	void bind() const;
	static void unbind();

	// Null until the mesh was first bound.
	const Buffer* get_index_buffer() const { return index_buffer.get(); }

private:
	VertexArray vertices;
	std::vector<Batch> batches;
	mutable std::unique_ptr<Buffer> index_buffer;
	mutable unsigned vertex_array_object = 0;
};

} // namespace GL
} // namespace Vyn
