// One sample of an animation: a placement, uniform values and a pose.
#pragma once

#include <map>
#include <string>

#include "core/ref_ptr.h"
#include "datafile/collection.h"
#include "datafile/object_loader.h"
#include "gl/animation/pose.h"
#include "gl/animation/transform.h"
#include "gl/matrix.h"

namespace Vyn::GL {

/* The same class serves as a control key frame, whose values shape the
curve between two ordinary key frames.  The pose is either owned (loaded
inline) or borrowed (named, or given with set_pose). */
class KeyFrame
{
public:
	class Loader;
	class UniformsLoader;

	// A float uniform of one to four components; those past size are 0.
	struct AnimatedUniform
	{
		unsigned size;
		float values[4];

		AnimatedUniform(unsigned s, float v0, float v1, float v2, float v3):
			size(s),
			values{ v0, v1, v2, v3 }
		{ }
	};

	// Iterates in ascending order of the names.
	using UniformMap = std::map<std::string, AnimatedUniform>;

private:
	Transform transform;
	UniformMap uniforms;
	RefPtr<const Pose> pose;

public:
	void set_transform(const Transform& t) { transform = t; }
	// The decomposed matrix, with all nine mask bits.
	void set_matrix(const Matrix& matrix);
	/* Replaces any value of that name.  std::invalid_argument
	"KeyFrame::set_uniform" for a size outside 1 to 4. */
	void set_uniform(const std::string& name, const AnimatedUniform& value);
	// The pose is not owned and must outlive the key frame.
	void set_pose(const Pose& p);

	const Transform& get_transform() const { return transform; }
	const UniformMap& get_uniforms() const { return uniforms; }
	// Null without a pose.
	const Pose* get_pose() const { return pose.get(); }
};

/* "pose" needs a collection (DataFile::no_collection naming KeyFrame
without one).  "rotation" takes degrees: about a main axis it sets that
angle as given (and the other two to 0), about any other axis it takes the
Euler angles of the rotation nearest the previous key frame's (or zeros),
so that interpolation turns the short way; a zero axis is
std::invalid_argument. */
class KeyFrame::Loader: public DataFile::CollectionObjectLoader<KeyFrame>
{
private:
	Transform::Vector3 reference_euler;

public:
	explicit Loader(KeyFrame& keyframe);
	Loader(KeyFrame& keyframe, DataFile::Collection& collection);

	// The key frame that comes before this one in an animation.
	void set_previous(const KeyFrame& previous);

private:
	void init();
	void pose_named(const std::string& name);
	void pose_inline();
	void transform();
	void uniforms();
	void position(float x, float y, float z);
	void rotation(float degrees, float x, float y, float z);
	void scaling_uniform(float value);
	void scaling(float x, float y, float z);
};

// A name given twice keeps its first value.
class KeyFrame::UniformsLoader: public DataFile::ObjectLoader<KeyFrame>
{
public:
	explicit UniformsLoader(KeyFrame& keyframe);

private:
	void insert(const std::string& name, unsigned size, float v0, float v1, float v2, float v3);
	void uniform1(const std::string& name, float v0);
	void uniform2(const std::string& name, float v0, float v1);
	void uniform3(const std::string& name, float v0, float v1, float v2);
	void uniform4(const std::string& name, float v0, float v1, float v2, float v3);
};

} // namespace Vyn::GL
