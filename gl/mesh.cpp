#include "gl/mesh.h"

#include "gl/extension_requirement.h"
#include "gl/extensions.h"

namespace Vyn {
namespace GL {

Mesh::Mesh(const VertexFormat& format):
	vertices(format)
{ }

Mesh::~Mesh()
{
	// Before the index buffer goes, so that its element-array record is freed normally.
	if(is_current())
		unbind();
	if(vertex_array_object)
		glDeleteVertexArrays(1, &vertex_array_object);
}

void Mesh::add_batch(const Batch& batch)
{
	if(!batches.empty() && batches.back().can_append(batch.get_type()))
		batches.back().append(batch);
	else
		batches.push_back(batch);
}

void Mesh::bind() const
{
	if(current() == this)
		return;
	if(!vertex_array_object)
	{
		static ExtensionRequirement vertex_array_objects(ARB_vertex_array_object);
		if(!index_buffer)
			index_buffer = std::make_unique<Buffer>(ELEMENT_ARRAY_BUFFER);
		glGenVertexArrays(1, &vertex_array_object);
		glBindVertexArray(vertex_array_object);
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer->get_id());
	}
	else
		glBindVertexArray(vertex_array_object);
	set_current(this);
}

void Mesh::unbind()
{
	if(set_current(nullptr))
		glBindVertexArray(0);
}

} // namespace GL
} // namespace Vyn
