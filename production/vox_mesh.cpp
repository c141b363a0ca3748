// The point mesh of a voxel model: one point per voxel with its colour and three random values.
#include "production/vox_mesh.h"

#include "gl/face_culling.h"
#include "gl/mesh.h"
#include "gl/mesh_builder.h"
#include "production/vox_model.h"
#include "production/voxel_random.h"

using namespace Vyn;

namespace {

constexpr unsigned random_attribute = 1;

}

GL::VertexFormat vox_mesh_format()
{
	return (GL::VertexFormat(GL::COLOR4_UBYTE), GL::ATTRIB3, random_attribute, GL::VERTEX3);
}

std::unique_ptr<GL::Mesh> make_vox_mesh(const VoxModel& model)
{
	auto mesh = std::make_unique<GL::Mesh>(vox_mesh_format());
	mesh->get_vertices().reserve(model.voxels.size());
	GL::MeshBuilder builder(*mesh);
	VoxelRandom random;
	builder.begin(GL::POINTS);
	for(const VoxModel::Voxel& voxel: model.voxels)
	{
		const VoxModel::Color& color = model.color(voxel);
		builder.color(color[0]/255.0f, color[1]/255.0f, color[2]/255.0f, color[3]/255.0f);
		const VoxelRandom::Vector3 values = random.next_triple();
		builder.attrib(random_attribute, values[0], values[1], values[2]);
		const VoxModel::Vector3 position = model.position(voxel);
		builder.vertex(position[0], position[1], position[2]);
	}
	builder.end();
	mesh->set_winding(&GL::FaceCulling::counterclockwise());
	return mesh;
}
