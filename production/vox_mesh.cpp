// The point mesh of a voxel model: one point per voxel with its colour and three random values.
#include "production/vox_mesh.h"

#include <cstring>
#include <numeric>
#include <vector>

#include "gl/batch.h"
#include "gl/face_culling.h"
#include "gl/mesh.h"
#include "production/vox_model.h"
#include "production/voxel_random.h"

using namespace Vyn;

namespace {

constexpr unsigned random_attribute = 1;

// Where each component of vox_mesh_format starts in a vertex, in floats.
struct Layout
{
	unsigned color;
	unsigned random;
	unsigned position;
};

Layout vertex_layout(const GL::VertexFormat& format)
{
	return Layout{ static_cast<unsigned>(format.offset(GL::COLOR4_UBYTE)),
		static_cast<unsigned>(format.offset(GL::make_indexed_component(GL::ATTRIB3, random_attribute))),
		static_cast<unsigned>(format.offset(GL::VERTEX3)) };
}

/* Straight into the array, as a vertex builder with the colour, the
attribute and the position would write them (the colour's bytes survive the
round trip through floats exactly), without its per-vertex bookkeeping. */
void write_points(const VoxModel& model, GL::VertexArray& vertices)
{
	const Layout layout = vertex_layout(vertices.get_format());
	vertices.reserve(model.voxels.size());
	VoxelRandom random;
	for(const VoxModel::Voxel& voxel: model.voxels)
	{
		float* out = vertices.append();
		std::memcpy(out+layout.color, model.color(voxel).data(), sizeof(VoxModel::Color));
		const VoxelRandom::Vector3 values = random.next_triple();
		const VoxModel::Vector3 position = model.position(voxel);
		for(unsigned c=0; c<3; ++c)
		{
			out[layout.random+c] = values[c];
			out[layout.position+c] = position[c];
		}
	}
}

}

GL::VertexFormat vox_mesh_format()
{
	return (GL::VertexFormat(GL::COLOR4_UBYTE), GL::ATTRIB3, random_attribute, GL::VERTEX3);
}

std::unique_ptr<GL::Mesh> make_vox_mesh(const VoxModel& model)
{
	auto mesh = std::make_unique<GL::Mesh>(vox_mesh_format());
	write_points(model, mesh->get_vertices());

	std::vector<unsigned> indices(model.voxels.size());
	std::iota(indices.begin(), indices.end(), 0u);
	GL::Batch points(GL::POINTS);
	points.append(indices);
	mesh->add_batch(points);
	mesh->set_winding(&GL::FaceCulling::counterclockwise());
	return mesh;
}
