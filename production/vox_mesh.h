// The point mesh of a voxel model: one point per voxel with its colour and three random values.
#pragma once

#include <memory>

#include "gl/vertex_format.h"

namespace Vyn::GL {
class Mesh;
}

class VoxModel;

/* COLOR4_UBYTE (the palette colour), ATTRIB3 at index 1 (three values in −1
to 1 from a VoxelRandom started for the model) and VERTEX3 (the voxel's
place, centred on the model's box). */
Vyn::GL::VertexFormat vox_mesh_format();

/* One POINTS batch of every voxel in the model's order, wound
counter-clockwise; owns no resource manager.  The random values go to the
voxels in order, three each, the first drawn in the last component. */
std::unique_ptr<Vyn::GL::Mesh> make_vox_mesh(const VoxModel& model);
