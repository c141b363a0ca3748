// The production's resource collection: the demo's resources with voxel models.
#include "production/resources.h"

#include <memory>
#include <stdexcept>

#include "datafile/exceptions.h"
#include "fs/path.h"
#include "gl/mesh.h"
#include "gl/object.h"
#include "gl/technique.h"
#include "production/vox_mesh.h"
#include "production/vox_model.h"

using namespace Vyn;

namespace {

const std::string vox_suffix = ".vox";
const std::string voxobj_suffix = ".voxobj";

}

Resources::Resources(const std::string& pack_name):
	DemoScene::Resources(pack_name)
{
	// The suffix routes ".voxobj" names to the object type, whose creator then builds them without
	// a file.
	registered_type<GL::Object>().add_suffix(voxobj_suffix).set_creator(&Resources::create_voxel_object);
	// Replaces the mesh creator for every mesh name; names other than ".vox" are sent back to
	// create_mesh.
	registered_type<GL::Mesh>().set_creator(&Resources::create_voxel_mesh);
}

GL::Mesh* Resources::create_voxel_mesh(const std::string& name)
{
	if(FS::extension(name)!=vox_suffix)
		return create_mesh(name);

	// The unique_ptr closes the file also when reading throws.
	std::unique_ptr<IO::Seekable> file(open_raw(name));
	if(!file)
		return nullptr;

	VoxModel model;
	try
	{
		model = VoxModel::read(*file);
	}
	catch(const std::runtime_error& error)
	{
		throw DataFile::data_error(name, 0, error.what());
	}
	return make_vox_mesh(model).release();
}

GL::Object* Resources::create_voxel_object(const std::string& name)
{
	if(FS::extension(name)!=voxobj_suffix)
		return nullptr;

	// ".voxobj" becomes ".vox".
	const GL::Mesh& mesh = get<GL::Mesh>(name.substr(0, name.size()-3));
	const GL::Technique& technique = get<GL::Technique>(voxel_technique_name);
	return new GL::Object(&mesh, &technique);
}
