// An object instance whose placement, uniforms and pose are driven per instance.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "datafile/object_loader.h"
#include "gl/animation/key_frame.h"
#include "gl/animation/object_instance_loader.h"
#include "gl/matrix.h"
#include "gl/object_instance.h"
#include "gl/program_data.h"

namespace Vyn::GL {

/* An instance of an object whose level-0 technique has shaders carries its
own uniform values, added to the renderer's shader data while it is drawn;
the armature pose reaches the shaders as the matrix array "pose".  Whether
it can is decided once, at construction. */
class AnimatedObject: public ObjectInstance
{
public:
	class Loader;

	// Link indices above this are refused by set_pose_matrix.
	static constexpr unsigned MAX_LINK_INDEX = 65535;

private:
	// 16 floats per armature link, by link index.
	std::vector<float> pose_matrices;
	std::unique_ptr<ProgramData> shader_data;

public:
	explicit AnimatedObject(const Object& object);
	~AnimatedObject() override;

	// invalid_operation "AnimatedObject::get_shader_data" without shader data.
	ProgramData& get_shader_data();
	const ProgramData& get_shader_data() const;

	/* A float uniform of the value's size.  invalid_operation
	"AnimatedObject::set_uniform" without shader data, std::invalid_argument
	"AnimatedObject::set_uniform" for a size outside 1 to 4. */
	void set_uniform(const std::string& name, const KeyFrame::AnimatedUniform& value);
	/* Sets the link's matrix and sends all of "pose" again; links not set
	yet hold zeros.  Ignored without shader data; std::out_of_range
	"AnimatedObject::set_pose_matrix" above MAX_LINK_INDEX. */
	void set_pose_matrix(unsigned link, const Matrix& matrix);

	// The placement, then the instance's uniforms.
	void setup_render(Renderer& renderer, const Tag& tag) const override;
};

/* After "transform", "position", "rotation" (degrees and an axis) and
"scale" (three factors or one) each multiply the placement on the right, so
that they apply in the order written.  A zero rotation axis is refused. */
class AnimatedObject::Loader: public DataFile::DerivedObjectLoader<AnimatedObject, ObjectInstance::Loader>
{
public:
	explicit Loader(AnimatedObject& object);

private:
	void position(float x, float y, float z);
	void rotation(float degrees, float x, float y, float z);
	void scale(float x, float y, float z);
	void scale_uniform(float s);

	void multiply(const Matrix& matrix);
};

} // namespace Vyn::GL
