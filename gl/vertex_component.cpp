/*
 * Parses text names into VertexComponent codes and builds indexed texture-coordinate and attribute
 * codes. The stream operator hands the text to read_component, which tries each fixed name in turn
 * and passes TEXCOORD and ATTRIB prefixes to their own readers. Every reader returns no value on a
 * mismatch, and the operator turns that into a lexical_error.
 */
#include "gl/vertex_component.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "strings/format.h"

namespace Vyn {
namespace GL {

namespace {

bool in_range(char c, char first, char last)
{
	return c >= first && c <= last;
}

std::optional<unsigned> read_texcoord(const std::string& text)
{
	// The caller only passes text longer than eight characters, so index 8 exists; it holds the
	// element count.
	const char count = text[8];
	if(!in_range(count, '1', '4'))
		return std::nullopt;
	const unsigned code = TEXCOORD1 + (count - '1');
	if(text.size() == 9)
		return code;
	if(text.size() == 11 && text[9] == '_' && in_range(text[10], '0', '7'))
		return code + 4 * (text[10] - '0');
	return std::nullopt;
}

std::optional<unsigned> read_attrib(const TextConverter& conv)
{
	const std::string& text = conv.get();
	// The caller checked for more than eight characters, so positions 6 and 7 exist; the index
	// after the underscore is read with the caller's spec.
	if(!in_range(text[6], '1', '4') || text[7] != '_')
		return std::nullopt;
	unsigned index = 0;
	try
	{
		TextConverter(text.substr(8), conv.spec) >> index;
	}
	catch(const lexical_error&)
	{
		return std::nullopt;
	}
	// Computed wide so that a large index cannot wrap before the byte check: "ATTRIB3_5" gives 64
	// + 2 + 20 = 86, while ATTRIB1 with index 48 gives 256 and is refused.
	const unsigned long long code = ATTRIB1 + (text[6] - '1') + 4ULL * index;
	if(code > 0xFF)
		return std::nullopt;
	return code;
}

std::optional<unsigned> read_component(const TextConverter& conv)
{
	const std::string& text = conv.get();
	if(text.size() == 7 && text.starts_with("VERTEX") && in_range(text[6], '2', '4'))
		return VERTEX2 + (text[6] - '2');
	if(text == "NORMAL3")
		return NORMAL3;
	// Twelve characters with "COLOR" in front and "_FLOAT" at the end leave only the digit at
	// position 5 free.
	if(text.size() == 12 && text.starts_with("COLOR") && in_range(text[5], '3', '4') && text.ends_with("_FLOAT"))
		return COLOR3_FLOAT + (text[5] - '3');
	if(text == "COLOR4_UBYTE")
		return COLOR4_UBYTE;
	if(text == "TANGENT3")
		return TANGENT3;
	if(text == "BINORMAL3")
		return BINORMAL3;
	if(text.size() > 8 && text.starts_with("TEXCOORD"))
		return read_texcoord(text);
	if(text.size() > 8 && text.starts_with("ATTRIB"))
		return read_attrib(conv);
	return std::nullopt;
}

} // namespace

VertexComponent make_indexed_component(VertexComponent component, unsigned index)
{
	unsigned limit = 0;
	if(component >= TEXCOORD1 && component <= TEXCOORD4)
		limit = 3;
	else if(component >= ATTRIB1 && component <= ATTRIB4)
		limit = 23;
	else
		throw std::invalid_argument("make_indexed_component");
	// For ATTRIB4 the top index 23 gives 67 + 92 = 159, which still fits in a byte.
	if(index > limit)
		throw std::out_of_range("make_indexed_component");
	return static_cast<VertexComponent>(component + 4 * index);
}

void operator>>(const TextConverter& conv, VertexComponent& component)
{
	const std::optional<unsigned> code = read_component(conv);
	if(!code)
		throw lexical_error(format("conversion of '%s' to VertexComponent", conv.get()));
	component = static_cast<VertexComponent>(*code);
}

} // namespace GL
} // namespace Vyn
