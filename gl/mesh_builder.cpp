/*
 * Turns each primitive the builder emits into a batch: begin starts one of the primitive type,
 * elements append indices, and end hands it to the mesh.
 */
#include "gl/mesh_builder.h"

#include "gl/mesh.h"

namespace Vyn {
namespace GL {

MeshBuilder::MeshBuilder(Mesh& mesh_):
	PrimitiveBuilder(mesh_.get_vertices()),
	mesh(&mesh_)
{ }

void MeshBuilder::auto_offset()
{
	offset(mesh->get_vertices().size());
}

void MeshBuilder::begin_()
{
	batch = std::make_unique<Batch>(get_primitive_type());
}

void MeshBuilder::end_()
{
	mesh->add_batch(*batch);
	batch.reset();
}

void MeshBuilder::element_(unsigned index)
{
	batch->append(index);
}

} // namespace GL
} // namespace Vyn
