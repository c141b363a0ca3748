// Geometry: vertices in one format and batches of indices, in GL buffers when the GL has them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datafile/object_loader.h"
#include "gl/batch.h"
#include "gl/bindable.h"
#include "gl/buffer.h"
#include "gl/face_winding.h"
#include "gl/primitive_type.h"
#include "gl/resource.h"
#include "gl/vertex_array.h"
#include "gl/vertex_component.h"
#include "gl/vertex_format.h"

namespace Vyn::GL {

class FaceCulling;
class Renderer;

/* With vertex buffer objects the vertices live in one buffer and every batch
in one index buffer, made at the first batch; with vertex array objects too,
the attribute setup is recorded once in one.  The current mesh is the one
whose vertex array object is bound.  While a resource manager loads the mesh
it is not drawn. */
class Mesh: public Bindable<Mesh>, public Resource
{
public:
	class Loader;
	class AsyncLoader;

private:
	VertexArray vertices;
	std::vector<Batch> batches;
	std::unique_ptr<Buffer> vertex_buffer;
	std::unique_ptr<Buffer> index_buffer;
	unsigned vao_id = 0;
	bool defer_buffers = false;
	mutable bool vao_dirty = true;
	bool disallow_rendering = false;
	const FaceCulling* face_culling = nullptr;
	// Attribute arrays the vertex array object has enabled, by index.
	mutable std::uint64_t vao_attributes = 0;

public:
	// VERTEX3; a manager given takes the mesh for loading.
	explicit Mesh(ResourceManager* manager = nullptr);
	explicit Mesh(const VertexFormat& format, ResourceManager* manager = nullptr);
	~Mesh() override;

	const VertexArray& get_vertices() const { return vertices; }
	// For builders that fill the mesh.
	VertexArray& get_vertices() { return vertices; }
	// 0 for an empty format.
	unsigned get_n_vertices() const { return vertices.size(); }
	// The vertex's floats, uploaded before the next draw; no bounds check.
	float* modify_vertex(unsigned index) { return vertices.modify(index); }
	const std::vector<Batch>& get_batches() const { return batches; }
	// Null without vertex buffer objects.
	const Buffer* get_index_buffer() const { return index_buffer.get(); }

	/* Appends the batch's indices to the last batch when it can take them,
	else a copy of the batch; fails as Batch::append does. */
	void add_batch(const Batch& batch);
	// Drops vertices and batches; buffers and the vertex array object stay.
	void clear();
	// Null: no culling for this mesh.
	void set_winding(const FaceCulling* culling) { face_culling = culling; }
	// false: draws from client memory from now on.
	void use_buffers(bool use);

	// Through the renderer, batch by batch.
	void draw(Renderer& renderer) const;
	/* Without a renderer, with the fixed-function arrays unless this mesh is
	bound.  Throws invalid_operation "Mesh::draw" while another mesh is bound. */
	void draw() const;

	/* The vertex setup for shaders: the vertex array object (recorded first
	when needed; deferred buffers are made first, and with them the object),
	else the vertex array's attribute arrays. */
	void bind() const;
	static void unbind();

	int get_load_priority() const override { return 1; }
	Resource::AsyncLoader* load(IO::Seekable& stream, const ImageSettings* settings) override;
	std::uint64_t get_data_size() const override;
	// Drops vertices, batches and buffers; the next load makes the buffers again.
	void unload() override;

private:
	void create_buffers();
	void place_batches();
	void unplace_batches();
	void setup_vao() const;
	void upload_vertices() const;
};

/* "vertices" with component names and vertex statements, "batch" with a
primitive type and "indices", "winding" with CLOCKWISE or COUNTERCLOCKWISE.
The vertices and batches read reach the mesh at the end, and only when every
index names a vertex: a refused load leaves them as they were. */
class Mesh::Loader: public DataFile::ObjectLoader<Mesh>
{
private:
	std::string source;
	// Null until a "vertices" statement.
	std::unique_ptr<VertexArray> new_vertices;
	std::vector<Batch> new_batches;

public:
	explicit Loader(Mesh& mesh);

private:
	void batch(PrimitiveType type);
	void vertices(const std::vector<VertexComponent>& components);
	void winding(FaceWinding winding);
	// std::runtime_error naming the file for an index beyond the vertices.
	void finish() override;
	void check_indices(const std::vector<Batch>& batches, unsigned n_vertices) const;
	void take_vertices();
};

/* Phase 0 parses on the loading thread, 1 maps the buffers on the GL thread,
2 writes them on the loading thread, 3 unmaps them on the GL thread. */
class Mesh::AsyncLoader: public Resource::AsyncLoader
{
private:
	Mesh& mesh;
	IO::Seekable& stream;
	std::unique_ptr<Bufferable::BufferMapping> vertex_mapping;
	std::unique_ptr<Bufferable::BufferMapping> index_mapping;
	int phase = 0;

public:
	// Keeps the mesh from being drawn, makes its deferred buffers and decides
	// the extensions that the parse consults.
	AsyncLoader(Mesh& mesh, IO::Seekable& stream);
	~AsyncLoader() override;

	bool needs_main_thread() const override { return phase%2; }
	bool step() override;

private:
	void release_mappings();
};

} // namespace Vyn::GL
