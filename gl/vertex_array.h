// Vertices in one format, fed to the GL from client memory or a buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "datafile/loader.h"
#include "gl/bindable.h"
#include "gl/bufferable.h"
#include "gl/vertex_array_builder.h"
#include "gl/vertex_format.h"

namespace Vyn {
namespace GL {

/* Stores each vertex as stride floats (a packed colour in one float's place).
Applying the array sets the GL arrays of its components, as fixed-function
client arrays (legacy) or as numbered vertex attributes, and switches off the
GL arrays that are on and that this one lacks. Applying the applied array
again does nothing until it is marked dirty: its data or format changed, or
its client memory moved. Only applying and unbinding call the GL. */
class VertexArray: public Bindable<VertexArray>, public Bufferable
{
public:
	// One entry of the array table: a component and its offset in floats;
	// component 0 marks an empty slot.
	struct Array
	{
		unsigned char component = 0;
		unsigned char offset = 0;
	};

	// Keywords of the builder operations: "vertex", "normal", "texcoord",
	// "multitexcoord", "color", "attrib", "tangent", "binormal" by argument
	// count, and their numbered names ("vertex3", "color4", ...).
	class Loader: public DataFile::Loader, public VertexArrayBuilder
	{
	public:
		explicit Loader(VertexArray& array);

	private:
		void vertex2(float x, float y) { vertex(x, y); }
		void vertex3(float x, float y, float z) { vertex(x, y, z); }
		void vertex4(float x, float y, float z, float w) { vertex(x, y, z, w); }
		void normal3(float x, float y, float z) { normal(x, y, z); }
		void texcoord1(float s) { texcoord(s); }
		void texcoord2(float s, float t) { texcoord(s, t); }
		void texcoord3(float s, float t, float r) { texcoord(s, t, r); }
		void texcoord4(float s, float t, float r, float q) { texcoord(s, t, r, q); }
		void multitexcoord1(unsigned unit, float s) { multitexcoord(unit, s); }
		void multitexcoord2(unsigned unit, float s, float t) { multitexcoord(unit, s, t); }
		void multitexcoord3(unsigned unit, float s, float t, float r) { multitexcoord(unit, s, t, r); }
		void multitexcoord4(unsigned unit, float s, float t, float r, float q) { multitexcoord(unit, s, t, r, q); }
		void color3(float r, float g, float b) { color(r, g, b); }
		void color4(float r, float g, float b, float a) { color(r, g, b, a); }
		void attrib1(unsigned index, float x) { attrib(index, x); }
		void attrib2(unsigned index, float x, float y) { attrib(index, x, y); }
		void attrib3(unsigned index, float x, float y, float z) { attrib(index, x, y, z); }
		void attrib4(unsigned index, float x, float y, float z, float w) { attrib(index, x, y, z, w); }
		void tangent3(float x, float y, float z) { tangent(x, y, z); }
		void binormal3(float x, float y, float z) { binormal(x, y, z); }
	};

	// In no buffer; fails as reset does.
	explicit VertexArray(const VertexFormat& format);
	// Unbinds first when the array is the applied one.
	~VertexArray();

	// Empties the array, takes the format and marks the array dirty. Texture
	// coordinates of units 1 to 3 require GL_ARB_multitexture, components
	// other than vertices, normals, colours and texture coordinates of units 0
	// to 3 require GL_ARB_vertex_shader; unsupported_extension names a missing
	// one.
	void reset(const VertexFormat& format);
	// Empties the data; the dirty flag and the buffer chain stay.
	void clear() { data.clear(); }
	// Marks the array dirty when its memory moved.
	void reserve(unsigned vertices);
	// A new vertex of zeros at the end; the pointer holds until the next append.
	float* append();
	// The vertex's floats, marked for upload; no bounds check.
	float* modify(unsigned vertex);

	/* Sets the GL arrays (uploading first when the array is dirty and in a
	buffer). Requires GL_VYN_legacy_features for named components in legacy
	mode and GL_ARB_vertex_shader otherwise. Throws invalid_operation
	"VertexArray::apply" for an empty format or while a Mesh with a vertex
	array object is bound. */
	void apply(bool legacy) const;
	// Switches off the GL arrays that are on.
	static void unbind();

	// The position of the component's entry in the array table (which is also
	// the order of application); tests the requirements reset names.
	static unsigned get_array_slot(VertexComponent component);

	const VertexFormat& get_format() const { return format; }
	unsigned get_stride() const { return stride; }
	unsigned size() const { return stride ? data.size() / stride : 0; }
	const std::vector<float>& get_data() const { return data; }

	unsigned get_data_size() const override { return data.size() * sizeof(float); }
	const void* get_data_pointer() const override { return data.data(); }

private:
	// Turns on what only the new table (null: none) has, off what only the
	// enabled one has, and points every entry of the new one into base.
	static void set_arrays(const std::vector<Array>* new_arrays, std::uintptr_t base, unsigned stride_bytes, bool legacy);

	VertexFormat format;
	std::vector<float> data;
	unsigned stride = 0;
	std::vector<Array> arrays;
	bool has_named_components = false;

	// The table whose GL arrays are on, kept apart from the array that set
	// them, whose own table a reset replaces.
	static inline std::vector<Array> enabled_arrays;
	// The mode in which they were set.
	static inline bool applied_legacy = false;
};

} // namespace GL
} // namespace Vyn
