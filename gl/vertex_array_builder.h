// Vertex input appended to a vertex array in its format.
#pragma once

#include "gl/vertex_builder.h"

namespace Vyn {
namespace GL {

class VertexArray;

// Each vertex is appended with the array's components filled from the
// current values; COLOR4_UBYTE packs the colour as bytes, red lowest.
class VertexArrayBuilder: public VertexBuilder
{
public:
	// The array is not owned and must outlive the builder.
	explicit VertexArrayBuilder(VertexArray& array);

protected:
	void vertex_(const Vector4& position) override;

private:
	float* write_component(float* out, unsigned code, const Vector4& position);

	VertexArray& array;
};

} // namespace GL
} // namespace Vyn
