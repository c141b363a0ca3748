// The rotations of an armature's links, with the matrices they give.
#include "gl/animation/pose.h"

#include <cstddef>
#include <stdexcept>

#include "gl/invalid_operation.h"

namespace Vyn::GL {

Pose::Pose(const Armature& a)
{
	set_armature(a);
}

void Pose::set_armature(const Armature& a)
{
	// A pose is bound to one armature for good, since its link entries are sized for that
	// armature.
	if(armature)
		throw invalid_operation("Pose::set_armature");
	// In size_t, so that the largest unsigned index cannot wrap to no entries.
	links.resize(static_cast<std::size_t>(a.get_max_link_index())+1);
	armature = &a;
}

void Pose::rotate_link(unsigned index, float angle, const Vector3& axis)
{
	// Without an armature the entries are empty, so this also refuses every call made before
	// set_armature.
	if(index>=links.size())
		throw std::out_of_range("Pose::rotate_link");

	// The first link with that index, and its parent and base come from the armature as it is now.
	const Armature::Link& link = armature->get_link(index);
	const Armature::Link* parent = link.get_parent();
	// Links added to the armature after it was set may lie past the entries.
	if(parent && parent->get_index()>=links.size())
		throw std::out_of_range("Pose::rotate_link");

	const Vector3& base = link.get_base();
	LinkPose& entry = links[index];

	// The new rotation is multiplied on the right, and the translation below then moves the
	// rotated base point back onto itself, so the link turns about its base. E.g. base (1, 0, 0)
	// turned 90° about z lands at (0, 1, 0), and translating by (1, −1, 0) restores it.
	entry.local_matrix *= Matrix::rotation(angle, axis);
	Matrix::Vector4 moved = entry.local_matrix*Matrix::Vector4(base[0], base[1], base[2], 1.0f);
	entry.local_matrix = Matrix::translation(Vector3(base[0]-moved[0], base[1]-moved[1], base[2]-moved[2]))*entry.local_matrix;

	if(parent)
		entry.matrix = links[parent->get_index()].matrix*entry.local_matrix;
	else
		entry.matrix = entry.local_matrix;
}

const Matrix& Pose::get_link_matrix(unsigned index) const
{
	if(index>=links.size())
		throw std::out_of_range("Pose::get_link_matrix");
	return links[index].matrix;
}


Pose::Loader::Loader(Pose& pose):
	DataFile::CollectionObjectLoader<Pose>(pose)
{
	init();
}

Pose::Loader::Loader(Pose& pose, DataFile::Collection& collection):
	DataFile::CollectionObjectLoader<Pose>(pose, collection)
{
	init();
}

void Pose::Loader::init()
{
	add("armature", &Loader::armature);
	add("link", &Loader::link);
}

void Pose::Loader::armature(const std::string& name)
{
	obj.set_armature(get_collection().get<Armature>(name));
}

void Pose::Loader::link(const std::string& name)
{
	if(!obj.armature)
		throw std::logic_error("Armature must be specified first");
	// The name resolves to the first matching link's index, and the rotations in the block go to
	// that entry.
	LinkLoader loader(obj, obj.armature->get_link(name).get_index());
	load_sub_with(loader);
}


Pose::LinkLoader::LinkLoader(Pose& pose, unsigned i):
	DataFile::ObjectLoader<Pose>(pose),
	index(i)
{
	add("rotation", &LinkLoader::rotation);
}

void Pose::LinkLoader::rotation(float angle, float x, float y, float z)
{
	obj.rotate_link(index, angle, Vector3(x, y, z));
}

} // namespace Vyn::GL
