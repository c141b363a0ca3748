// The values of one uniform block of a program on their way to GL.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "gl/bufferable.h"
#include "gl/program.h"

namespace Vyn::GL {

class BufferRange;
class Uniform;

/* The default kind stands for a program's plain uniforms: it remembers which
value goes to which location and sends them all at every apply.  The
buffer-backed kind keeps a byte image of a named block, lives in a uniform
buffer shared with other blocks (placed by its owner with use_buffer), uploads
the image when it changed and binds its range to the block's binding point. */
class UniformBlock: public Bufferable
{
private:
	// Default kind: the value for each location, by ascending location; the
	// values are not owned.
	std::vector<std::pair<int, const Uniform*>> uniforms;
	// 0 for the default kind.
	unsigned size = 0;
	std::vector<char> data;
	// Made at the first upload, dropped when the block moves.
	mutable std::unique_ptr<BufferRange> buf_range;

public:
	// The default kind; requires GL_ARB_shader_objects.
	UniformBlock();
	/* A buffer-backed block of size zero bytes; requires
	GL_ARB_uniform_buffer_object, then std::invalid_argument
	"UniformBlock::UniformBlock" for size 0. */
	explicit UniformBlock(unsigned size);
	~UniformBlock() override;

	/* Buffer-backed: the value writes itself into the image at the member's
	offset, cut at the end of the image, and the block becomes dirty.  Default
	kind: the value is sent to the member's location.  The value must outlive
	its attachment. */
	void attach(const Program::UniformInfo& member, const Uniform& value);
	// Default kind only: invalid_operation "UniformBlock::attach" otherwise.
	void attach(int location, const Uniform& value);

	/* Default kind, with a negative binding point: sends every value, by
	ascending location.  Buffer-backed, with a binding point of 0 or more:
	uploads a dirty image and binds the block's range at the point.
	invalid_operation "UniformBlock::apply" for a point of the other kind or
	a buffer-backed block in no buffer. */
	void apply(int bind_point);

	unsigned get_data_size() const override { return size; }
	const void* get_data_pointer() const override { return data.data(); }
	// GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT.
	unsigned get_alignment() const override;
	void location_changed() const override;
	void upload_data(char* destination) const override;

private:
	bool is_buffer_backed() const { return size>0; }
	void set_value(int location, const Uniform& value);
};

} // namespace Vyn::GL
