// The rotations of an armature's links, with the matrices they give.
#pragma once

#include <vector>

#include "datafile/collection.h"
#include "datafile/object_loader.h"
#include "gl/animation/armature.h"
#include "gl/matrix.h"

namespace Vyn::GL {

/* One entry per link index from 0 to the armature's largest, all identities
at first.  A link's matrix includes its parents' matrices as they were when
the link was last rotated, so parents are rotated before their children. */
class Pose
{
public:
	class Loader;
	class LinkLoader;

	struct LinkPose
	{
		// Includes the parents' matrices.
		Matrix matrix;
		// The link's own rotation about its base point.
		Matrix local_matrix;
	};

	using Vector3 = LinAl::Vector<float, 3>;

private:
	const Armature* armature = nullptr;
	std::vector<LinkPose> links;

public:
	Pose() = default;
	// The armature is not owned and must outlive the pose.
	explicit Pose(const Armature& armature);

	// GL::invalid_operation "Pose::set_armature" when one is set already.
	void set_armature(const Armature& armature);
	const Armature* get_armature() const { return armature; }

	/* Turns the link further by angle radians about the axis through its
	base point.  std::out_of_range "Pose::rotate_link" for an index past the
	entries, key_error when no link has the index. */
	void rotate_link(unsigned index, float angle, const Vector3& axis);
	// std::out_of_range "Pose::get_link_matrix" for an index past the entries.
	const Matrix& get_link_matrix(unsigned index) const;
};

/* "armature" needs a collection (DataFile::no_collection naming Pose
without one); "link" needs the armature first (std::logic_error "Armature
must be specified first") and a link of that name (key_error). */
class Pose::Loader: public DataFile::CollectionObjectLoader<Pose>
{
public:
	explicit Loader(Pose& pose);
	Loader(Pose& pose, DataFile::Collection& collection);

private:
	void init();
	void armature(const std::string& name);
	void link(const std::string& name);
};

// "rotation" takes its angle in radians, unlike transforms and key frames.
class Pose::LinkLoader: public DataFile::ObjectLoader<Pose>
{
private:
	unsigned index;

public:
	LinkLoader(Pose& pose, unsigned index);

private:
	void rotation(float angle, float x, float y, float z);
};

} // namespace Vyn::GL
