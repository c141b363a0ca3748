// The ordered components of one vertex.
#pragma once

#include "gl/vertex_component.h"

namespace Vyn {
namespace GL {

// A value of up to 15 components; (VERTEX3, NORMAL3, TEXCOORD2) builds one,
// and (VERTEX2, TEXCOORD2, 1) puts the texture coordinates on unit 1.
class VertexFormat
{
public:
	static constexpr unsigned MAX_COMPONENTS = 15;

	VertexFormat() = default;
	VertexFormat(VertexComponent component);

	bool empty() const { return count == 0; }
	unsigned size() const { return count; }
	const VertexComponent* begin() const { return components; }
	const VertexComponent* end() const { return components + count; }

	// Elements (4-byte units) of all components.
	unsigned stride() const;
	// Elements in front of the first component of the component's kind; -1
	// when there is none or it has fewer elements than the component asks for.
	int offset(VertexComponent component) const;

	bool operator==(const VertexFormat& other) const;

	// Throws invalid_operation "VertexFormat::operator," for a sixteenth component.
	friend VertexFormat operator,(const VertexFormat& format, VertexComponent component);
	// Replaces the last component by make_indexed_component(last, index), and
	// fails as it does; an empty format throws invalid_operation
	// "VertexFormat::operator,".
	friend VertexFormat operator,(const VertexFormat& format, unsigned index);

private:
	unsigned char count = 0;
	VertexComponent components[MAX_COMPONENTS] = { };
};

// Declared here too, so that two bare components find them.
VertexFormat operator,(const VertexFormat& format, VertexComponent component);
VertexFormat operator,(const VertexFormat& format, unsigned index);

} // namespace GL
} // namespace Vyn
