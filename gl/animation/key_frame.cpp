// One sample of an animation: a placement, uniform values and a pose.
#include "gl/animation/key_frame.h"

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "gl/detail/degrees.h"

namespace Vyn::GL {

namespace {

using Vector3 = Transform::Vector3;

/* The two Euler triples of one rotation are (x, y, z) and
(x + π, π − y, z + π); each angle may also turn by whole turns.  Of all
these, the one nearest the reference. */
Vector3 nearest_euler(const Vector3& principal, const Vector3& reference)
{
	const double pi = 3.14159265358979323846;
	const double turn = 2*pi;
	const double candidates[2][3] = {
		{ principal[0], principal[1], principal[2] },
		{ principal[0]+pi, pi-principal[1], principal[2]+pi }
	};

	Vector3 best;
	double best_distance = std::numeric_limits<double>::infinity();
	// For each candidate, each angle moves by the whole turns that bring it nearest its reference
	// angle, and the candidate with the smallest squared distance wins (the first on a tie). E.g.
	// principal x 0.1 against reference 6.2: round((6.2 − 0.1)/2π) = 1, so x becomes about 6.383.
	for(const auto& candidate: candidates)
	{
		double moved[3];
		double distance = 0;
		for(unsigned i=0; i<3; ++i)
		{
			moved[i] = candidate[i]+turn*std::round((reference[i]-candidate[i])/turn);
			distance += (moved[i]-reference[i])*(moved[i]-reference[i]);
		}
		if(distance<best_distance)
		{
			best_distance = distance;
			best = Vector3(moved[0], moved[1], moved[2]);
		}
	}
	return best;
}

// The index of the only non-zero component, or 3 when there is none or more.
unsigned main_axis(const Vector3& axis)
{
	unsigned found = 3;
	// E.g. (0, 2, 0) gives 1, while (1, 1, 0) returns 3 as soon as the second non-zero is found.
	for(unsigned i=0; i<3; ++i)
		if(axis[i]!=0)
		{
			if(found<3)
				return 3;
			found = i;
		}
	return found;
}

} // namespace

void KeyFrame::set_matrix(const Matrix& matrix)
{
	// The transform is replaced whole, so any earlier position, rotation or scale is lost.
	transform = Transform::from_matrix(matrix);
}

void KeyFrame::set_uniform(const std::string& name, const AnimatedUniform& value)
{
	if(value.size<1 || value.size>4)
		throw std::invalid_argument("KeyFrame::set_uniform");
	// emplace leaves an existing entry untouched, so the old value is erased first to let the new
	// one replace it.
	uniforms.erase(name);
	uniforms.emplace(name, value);
}

void KeyFrame::set_pose(const Pose& p)
{
	// Made from the address and kept, so the key frame borrows the pose and does not own it.
	RefPtr<const Pose> borrowed(&p);
	borrowed.keep();
	pose = borrowed;
}


KeyFrame::Loader::Loader(KeyFrame& keyframe):
	DataFile::CollectionObjectLoader<KeyFrame>(keyframe)
{
	init();
}

KeyFrame::Loader::Loader(KeyFrame& keyframe, DataFile::Collection& collection):
	DataFile::CollectionObjectLoader<KeyFrame>(keyframe, collection)
{
	init();
}

void KeyFrame::Loader::init()
{
	// Both keywords are registered in two forms: a pose by name or inline, a scaling by one factor
	// or three.
	add("pose", &Loader::pose_named);
	add("pose", &Loader::pose_inline);
	add("transform", &Loader::transform);
	add("uniforms", &Loader::uniforms);
	add("position", &Loader::position);
	add("rotation", &Loader::rotation);
	add("scaling", &Loader::scaling_uniform);
	add("scaling", &Loader::scaling);
}

void KeyFrame::Loader::set_previous(const KeyFrame& previous)
{
	// Only the previous frame's Euler angles are kept, and they guide this loader's later
	// rotations about axes that are not main axes.
	reference_euler = previous.transform.get_euler();
}

void KeyFrame::Loader::pose_named(const std::string& name)
{
	obj.set_pose(get_collection().get<Pose>(name));
}

void KeyFrame::Loader::pose_inline()
{
	// Held by unique_ptr while its block loads, so a failing load frees it, and only then does the
	// key frame take ownership.
	auto pose = std::make_unique<Pose>();
	Pose::Loader loader(*pose, get_collection());
	load_sub_with(loader);
	obj.pose = pose.release();
}

void KeyFrame::Loader::transform()
{
	Transform::Loader loader(obj.transform);
	load_sub_with(loader);
}

void KeyFrame::Loader::uniforms()
{
	UniformsLoader loader(obj);
	load_sub_with(loader);
}

void KeyFrame::Loader::position(float x, float y, float z)
{
	obj.transform.set_position(Vector3(x, y, z));
}

void KeyFrame::Loader::rotation(float degrees, float x, float y, float z)
{
	const Vector3 axis(x, y, z);
	if(x==0 && y==0 && z==0)
		throw std::invalid_argument("zero rotation axis");

	const float angle = Detail::radians_from_degrees(degrees);
	Vector3 euler;
	unsigned main = main_axis(axis);
	// An axis along one main axis keeps the angle exactly, negated for a negative component: 90
	// degrees about (0, −3, 0) gives a y angle of −π/2, whatever the axis length. Other axes go
	// through a rotation matrix, whose Euler triple is then brought near the reference.
	if(main<3)
		euler[main] = (axis[main]>0 ? angle : -angle);
	else
		euler = nearest_euler(Transform::from_matrix(Matrix::rotation(angle, axis)).get_euler(), reference_euler);
	obj.transform.set_euler(euler[0], euler[1], euler[2]);
}

void KeyFrame::Loader::scaling_uniform(float value)
{
	obj.transform.set_scale(Vector3(value, value, value));
}

void KeyFrame::Loader::scaling(float x, float y, float z)
{
	obj.transform.set_scale(Vector3(x, y, z));
}


KeyFrame::UniformsLoader::UniformsLoader(KeyFrame& keyframe):
	DataFile::ObjectLoader<KeyFrame>(keyframe)
{
	add("uniform", &UniformsLoader::uniform1);
	add("uniform1f", &UniformsLoader::uniform1);
	add("uniform", &UniformsLoader::uniform2);
	add("uniform2f", &UniformsLoader::uniform2);
	add("uniform", &UniformsLoader::uniform3);
	add("uniform3f", &UniformsLoader::uniform3);
	add("uniform", &UniformsLoader::uniform4);
	add("uniform4f", &UniformsLoader::uniform4);
}

void KeyFrame::UniformsLoader::insert(const std::string& name, unsigned size, float v0, float v1, float v2, float v3)
{
	// The handlers fix the size, so no range check is needed here, and unused components are
	// passed as 0.
	obj.uniforms.emplace(name, AnimatedUniform(size, v0, v1, v2, v3));
}

void KeyFrame::UniformsLoader::uniform1(const std::string& name, float v0)
{
	insert(name, 1, v0, 0, 0, 0);
}

void KeyFrame::UniformsLoader::uniform2(const std::string& name, float v0, float v1)
{
	insert(name, 2, v0, v1, 0, 0);
}

void KeyFrame::UniformsLoader::uniform3(const std::string& name, float v0, float v1, float v2)
{
	insert(name, 3, v0, v1, v2, 0);
}

void KeyFrame::UniformsLoader::uniform4(const std::string& name, float v0, float v1, float v2, float v3)
{
	insert(name, 4, v0, v1, v2, v3);
}

} // namespace Vyn::GL
