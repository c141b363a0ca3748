#include "gl/vertex_array_builder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "gl/vertex_array.h"

namespace Vyn {
namespace GL {

namespace {

// channel · 255 truncated toward zero to 16 bits, of which the low byte is
// kept: values outside 0 to 1 wrap. Beyond 16 bits (and for NaN) it is 0.
std::uint32_t channel_byte(float channel)
{
	const float scaled = channel * 255.0f;
	if(!(scaled > -32769.0f && scaled < 32768.0f))
		return 0;
	return static_cast<std::uint8_t>(static_cast<std::int16_t>(scaled));
}

float packed_color(const Color& color)
{
	const std::uint32_t word = channel_byte(color.r) | channel_byte(color.g) << 8
		| channel_byte(color.b) << 16 | channel_byte(color.a) << 24;
	float packed;
	std::memcpy(&packed, &word, sizeof packed);
	return packed;
}

// The first count of the values (those there are, into the zeros of a new
// vertex), and the place behind the component.
template<unsigned N>
float* copy_first(float* out, const float (&values)[N], unsigned count)
{
	std::memcpy(out, values, std::min(count, N) * sizeof(float));
	return out + count;
}

} // namespace

VertexArrayBuilder::VertexArrayBuilder(VertexArray& array_):
	array(array_)
{ }

void VertexArrayBuilder::vertex_(const Vector4& position)
{
	float* out = array.append();
	for(VertexComponent component: array.get_format())
		out = write_component(out, component, position);
}

float* VertexArrayBuilder::write_component(float* out, unsigned code, const Vector4& position)
{
	const unsigned count = (code & 3) + 1;
	const unsigned kind = code >> 2;
	switch(kind)
	{
	case 0:
		return copy_first(out, position.components, count);
	case 2:
		return copy_first(out, cur_normal.components, count);
	case 3:
		if(code == COLOR4_UBYTE)
		{
			*out = packed_color(cur_color);
			return out + 1;
		}
		{
			const float rgba[4] = { cur_color.r, cur_color.g, cur_color.b, cur_color.a };
			return copy_first(out, rgba, count);
		}
	case 8: case 9: case 10: case 11:
		return copy_first(out, texcoords[kind - 8].components, count);
	default:
		return copy_first(out, attributes[kind >= 16 ? kind - 16 : kind].components, count);
	}
}

} // namespace GL
} // namespace Vyn
