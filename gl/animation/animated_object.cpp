/*
 * Gives an object instance its own ProgramData when the object's level-0 technique has shaders.
 * set_uniform and set_pose_matrix write into that data, and setup_render adds it to the renderer
 * after the instance's own setup. Without it, the getters and set_uniform throw invalid_operation,
 * while pose matrices are dropped quietly. The Loader turns position, rotation and scale
 * statements into matrices and multiplies each onto the current placement.
 */
#include "gl/animation/animated_object.h"

#include <stdexcept>

#include "gl/detail/degrees.h"
#include "gl/invalid_operation.h"
#include "gl/object.h"
#include "gl/renderer.h"
#include "gl/technique.h"

namespace Vyn::GL {

namespace {

constexpr unsigned FLOATS_PER_MATRIX = 16;

} // namespace

AnimatedObject::AnimatedObject(const Object& obj):
	ObjectInstance(obj)
{
	const Technique* technique = obj.get_technique(0);
	if(technique && technique->has_shaders())
		shader_data = std::make_unique<ProgramData>();
}

AnimatedObject::~AnimatedObject() = default;

ProgramData& AnimatedObject::get_shader_data()
{
	if(!shader_data)
		throw invalid_operation("AnimatedObject::get_shader_data");
	return *shader_data;
}

const ProgramData& AnimatedObject::get_shader_data() const
{
	if(!shader_data)
		throw invalid_operation("AnimatedObject::get_shader_data");
	return *shader_data;
}

void AnimatedObject::set_uniform(const std::string& name, const KeyFrame::AnimatedUniform& value)
{
	if(!shader_data)
		throw invalid_operation("AnimatedObject::set_uniform");

	// The value's size picks the call; size 3 sends values[0] to values[2] through uniform3.
	switch(value.size)
	{
	case 1: shader_data->uniform(name, value.values[0]); break;
	case 2: shader_data->uniform2(name, value.values); break;
	case 3: shader_data->uniform3(name, value.values); break;
	case 4: shader_data->uniform4(name, value.values); break;
	default: throw std::invalid_argument("AnimatedObject::set_uniform");
	}
}

void AnimatedObject::set_pose_matrix(unsigned link, const Matrix& matrix)
{
	if(!shader_data)
		return;
	if(link>MAX_LINK_INDEX)
		throw std::out_of_range("AnimatedObject::set_pose_matrix");

	// Example: link 2 starts at float 32. An array of 32 floats or fewer grows to 48, with the new
	// floats zero. Setting link 0 afterwards never shrinks it.
	const std::size_t start = static_cast<std::size_t>(link)*FLOATS_PER_MATRIX;
	if(pose_matrices.size()<=start)
		pose_matrices.resize(start+FLOATS_PER_MATRIX, 0.0f);
	const float* values = matrix.data();
	std::copy(values, values+FLOATS_PER_MATRIX, pose_matrices.begin()+start);
	// Every call sends the whole array. After setting only link 2 the count is 48/16 = 3, with
	// links 0 and 1 still zero.
	shader_data->uniform_matrix4_array("pose", pose_matrices.size()/FLOATS_PER_MATRIX, pose_matrices.data());
}

void AnimatedObject::setup_render(Renderer& renderer, const Tag& tag) const
{
	ObjectInstance::setup_render(renderer, tag);
	if(shader_data)
		renderer.add_shader_data(*shader_data);
}


AnimatedObject::Loader::Loader(AnimatedObject& object):
	DataFile::DerivedObjectLoader<AnimatedObject, ObjectInstance::Loader>(object)
{
	add("position", &Loader::position);
	add("rotation", &Loader::rotation);
	add("scale", &Loader::scale);
	// Both handlers take "scale"; the argument count chooses between three factors and one.
	add("scale", &Loader::scale_uniform);
}

void AnimatedObject::Loader::multiply(const Matrix& matrix)
{
	derived.set_matrix(derived.get_matrix()*matrix);
}

void AnimatedObject::Loader::position(float x, float y, float z)
{
	multiply(Matrix::translation(Matrix::Vector3(x, y, z)));
}

void AnimatedObject::Loader::rotation(float degrees, float x, float y, float z)
{
	if(x==0.0f && y==0.0f && z==0.0f)
		throw std::invalid_argument("zero rotation axis");
	// The data file gives degrees, and the rotation matrix is built from radians.
	multiply(Matrix::rotation(Detail::radians_from_degrees(degrees), Matrix::Vector3(x, y, z)));
}

void AnimatedObject::Loader::scale(float x, float y, float z)
{
	multiply(Matrix::scaling(Matrix::Vector3(x, y, z)));
}

void AnimatedObject::Loader::scale_uniform(float s)
{
	scale(s, s, s);
}

} // namespace Vyn::GL
