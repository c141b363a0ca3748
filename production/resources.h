// The production's resource collection: the demo's resources with voxel models.
#pragma once

#include <string>

#include "demoscene/resources.h"

namespace Vyn::GL {
class Mesh;
class Object;
}

/* A mesh named "*.vox" is read from a voxel file as a point mesh; an
object named "*.voxobj" needs no file: it is the mesh of the same name with
".vox" drawn with the technique "voxel.tech".  Other names are served as the
demo's resources serve them. */
class Resources: public Vyn::DemoScene::Resources
{
private:
	std::string voxel_technique_name = "voxel.tech";

public:
	/* On the pack file, or the "data" directory when there is one.  Throws
	std::logic_error "type not found in collection" when the collection has
	no object or mesh item type. */
	explicit Resources(const std::string& pack_name);

private:
	/* Null when no source opens the name.  Refused voxel data is
	DataFile::data_error naming the file, a voxel count above
	VoxModel::max_count std::bad_array_new_length. */
	Vyn::GL::Mesh* create_voxel_mesh(const std::string& name);
	// Null for other names; the collection's lookup errors for the mesh or the technique.
	Vyn::GL::Object* create_voxel_object(const std::string& name);
};
