/*
 * Feeds a VertexArray's vertices to the GL. reset builds a slot table from the format. apply
 * compares that table with the process-wide table of GL arrays already on and calls the GL only
 * for slots that differ, and unbind compares against no table at all. A component code is its kind
 * times 4 plus its count minus one. In legacy mode kinds 0, 2, 3 and 8 to 11 use the vertex,
 * normal, colour and texture-coordinate client arrays, and every other kind becomes a numbered
 * vertex attribute. The Loader maps data-file keywords onto the builder calls that append
 * vertices.
 */
#include "gl/vertex_array.h"

#include <algorithm>
#include <cstdint>

#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/invalid_operation.h"
#include "gl/mesh.h"
#include "gl/scoped_bind.h"

namespace Vyn {
namespace GL {

namespace {

// Kinds from 16 up are attribute kind minus 16; lower kinds are their own index, so kind 4 maps to
// attribute 4 and kind 17 to attribute 1.
constexpr unsigned ATTRIB_KIND = 16;
constexpr unsigned TEXCOORD_KIND = 8;

unsigned attribute_index(unsigned kind)
{
	return kind < ATTRIB_KIND ? kind : kind - ATTRIB_KIND;
}

// The state of one array slot while the tables are compared.
struct SlotChange
{
	unsigned component;
	// turn_on and turn_off are never both true; both are false when both tables fill the slot, so
	// only the pointer is set again.
	bool has_new_entry;
	const void* address;
	bool turn_on;
	bool turn_off;
	unsigned stride;
};

void switch_client_state(GLenum array, const SlotChange& change)
{
	if(change.turn_on)
		glEnableClientState(array);
	else if(change.turn_off)
		glDisableClientState(array);
}

void set_attribute_array(const SlotChange& change)
{
	// component >> 2 is the kind: component 71 is kind 17, so attribute 1, with (71 & 3) + 1 = 4
	// components.
	const unsigned index = attribute_index(change.component >> 2);
	if(change.has_new_entry)
	{
		// The packed colour is read as four normalized unsigned bytes in one float's place; every
		// other component is count floats.
		if(change.component == COLOR4_UBYTE)
			glVertexAttribPointer(index, 4, GL_UNSIGNED_BYTE, GL_TRUE, change.stride, change.address);
		else
			glVertexAttribPointer(index, (change.component & 3) + 1, GL_FLOAT, GL_FALSE, change.stride, change.address);
	}
	if(change.turn_on)
		glEnableVertexAttribArray(index);
	else if(change.turn_off)
		glDisableVertexAttribArray(index);
}

// False for components that go through vertex attributes in legacy mode too.
bool set_legacy_array(const SlotChange& change, unsigned& selected_unit)
{
	const unsigned kind = change.component >> 2;
	const int count = (change.component & 3) + 1;
	// Only kinds 0, 2, 3 and 8 to 11 have client arrays; any other kind returns false, so
	// set_arrays sends it to a vertex attribute even in legacy mode.
	if(kind == 0)
	{
		if(change.has_new_entry)
			glVertexPointer(count, GL_FLOAT, change.stride, change.address);
		switch_client_state(GL_VERTEX_ARRAY, change);
	}
	else if(kind == 2)
	{
		// glNormalPointer takes no size; normals are always read as three components.
		if(change.has_new_entry)
			glNormalPointer(GL_FLOAT, change.stride, change.address);
		switch_client_state(GL_NORMAL_ARRAY, change);
	}
	else if(kind == 3)
	{
		if(change.has_new_entry)
		{
			if(change.component == COLOR4_UBYTE)
				glColorPointer(4, GL_UNSIGNED_BYTE, change.stride, change.address);
			else
				glColorPointer(count, GL_FLOAT, change.stride, change.address);
		}
		switch_client_state(GL_COLOR_ARRAY, change);
	}
	else if(kind >= TEXCOORD_KIND && kind < TEXCOORD_KIND + 4)
	{
		const unsigned unit = kind - TEXCOORD_KIND;
		// The client-active unit changes for any unit other than 0, and for unit 0 once another
		// unit was selected, so each texture-coordinate pointer lands on its own unit.
		if(unit || selected_unit)
		{
			glClientActiveTexture(GL_TEXTURE0 + unit);
			selected_unit = unit;
		}
		if(change.has_new_entry)
			glTexCoordPointer(count, GL_FLOAT, change.stride, change.address);
		switch_client_state(GL_TEXTURE_COORD_ARRAY, change);
	}
	else
		return false;
	return true;
}

const VertexArray::Array* filled_entry(const std::vector<VertexArray::Array>* table, unsigned slot)
{
	// A missing table, a slot past the end of the table and a slot with component 0 all count as
	// empty.
	if(!table || slot >= table->size() || !(*table)[slot].component)
		return nullptr;
	return &(*table)[slot];
}

} // namespace

VertexArray::Loader::Loader(VertexArray& array):
	VertexArrayBuilder(array)
{
	// One keyword registered with several arities lets the loader choose by argument count, so
	// "vertex" with three numbers calls vertex3.
	add("vertex", &Loader::vertex2);
	add("vertex", &Loader::vertex3);
	add("vertex", &Loader::vertex4);
	add("vertex2", &Loader::vertex2);
	add("vertex3", &Loader::vertex3);
	add("vertex4", &Loader::vertex4);
	add("normal", &Loader::normal3);
	add("normal3", &Loader::normal3);
	add("texcoord", &Loader::texcoord1);
	add("texcoord", &Loader::texcoord2);
	add("texcoord", &Loader::texcoord3);
	add("texcoord", &Loader::texcoord4);
	add("texcoord1", &Loader::texcoord1);
	add("texcoord2", &Loader::texcoord2);
	add("texcoord3", &Loader::texcoord3);
	add("texcoord4", &Loader::texcoord4);
	add("multitexcoord", &Loader::multitexcoord1);
	add("multitexcoord", &Loader::multitexcoord2);
	add("multitexcoord", &Loader::multitexcoord3);
	add("multitexcoord", &Loader::multitexcoord4);
	add("multitexcoord1", &Loader::multitexcoord1);
	add("multitexcoord2", &Loader::multitexcoord2);
	add("multitexcoord3", &Loader::multitexcoord3);
	add("multitexcoord4", &Loader::multitexcoord4);
	add("color", &Loader::color3);
	add("color", &Loader::color4);
	add("color3", &Loader::color3);
	add("color4", &Loader::color4);
	add("attrib", &Loader::attrib1);
	add("attrib", &Loader::attrib2);
	add("attrib", &Loader::attrib3);
	add("attrib", &Loader::attrib4);
	add("attrib1", &Loader::attrib1);
	add("attrib2", &Loader::attrib2);
	add("attrib3", &Loader::attrib3);
	add("attrib4", &Loader::attrib4);
	add("tangent", &Loader::tangent3);
	add("tangent3", &Loader::tangent3);
	add("binormal", &Loader::binormal3);
	add("binormal3", &Loader::binormal3);
}

VertexArray::VertexArray(const VertexFormat& format_)
{
	reset(format_);
}

VertexArray::~VertexArray()
{
	// Switches the GL arrays off so that none of them keeps pointing into this array's data.
	if(is_current())
		unbind();
}

void VertexArray::reset(const VertexFormat& format_)
{
	// The next apply sets the new table's arrays, even of the applied array.
	mark_dirty();
	data.clear();
	format = format_;
	stride = format.stride();
	arrays.clear();
	has_named_components = false;

	// Offsets are in floats and follow format order, while slots follow get_array_slot. A position
	// and then a normal give slot 0 at offset 0 and slot 1 at the position's size. Slots that no
	// component fills keep component 0.
	unsigned offset = 0;
	for(VertexComponent component: format)
	{
		const unsigned slot = get_array_slot(component);
		if(arrays.size() <= slot)
			arrays.resize(slot + 1);
		arrays[slot] = { component, static_cast<unsigned char>(offset) };
		offset += get_component_size(component);
		// Legacy apply needs the legacy-features extension only when this flag is set.
		if(get_component_kind(component) < ATTRIB_KIND)
			has_named_components = true;
	}
}

unsigned VertexArray::get_array_slot(VertexComponent component)
{
	const unsigned kind = get_component_kind(component);
	// Unit 0 coordinates (kind 8) need no extension, so the test starts above 8. A local static is
	// built once, on the first component that reaches it; if its construction throws, the next
	// call tries again.
	if(kind > TEXCOORD_KIND && kind < TEXCOORD_KIND + 4)
	{
		static ExtensionRequirement multitexture(ARB_multitexture);
	}
	else if(kind != 0 && kind != 2 && kind != 3 && kind != TEXCOORD_KIND)
	{
		static ExtensionRequirement vertex_shader(ARB_vertex_shader);
	}

	switch(kind)
	{
	case 0: return 0;
	case 2: return 1;
	case 3: return 2;
	// Texture units 0 to 3 take slots 3 to 6.
	case 8: case 9: case 10: case 11: return 3 + kind - TEXCOORD_KIND;
	}
	// The attribute index, placed behind the seven fixed-function slots.
	return 7 + attribute_index(kind);
}

void VertexArray::reserve(unsigned vertices)
{
	const float* before = data.data();
	data.reserve(static_cast<std::size_t>(vertices) * stride);
	// Client memory that moved needs its pointers set again.
	if(data.data() != before)
		mark_dirty();
}

float* VertexArray::append()
{
	// The resize fills the new vertex with zeros and may reallocate, so pointers from earlier
	// append or modify calls can dangle.
	const std::size_t end = data.size();
	data.resize(end + stride);
	update_offsets();
	// Marking the array dirty makes the next apply set its pointers again, since the data may have
	// moved, and upload the new vertex.
	mark_dirty();
	return data.data() + end;
}

float* VertexArray::modify(unsigned vertex)
{
	mark_dirty();
	// Marked before the caller writes, so those writes are uploaded on the next apply.
	return data.data() + static_cast<std::size_t>(vertex) * stride;
}

void VertexArray::apply(bool legacy) const
{
	if(format.empty() || Mesh::current())
		throw invalid_operation("VertexArray::apply");

	// A change between legacy and attribute mode first turns off everything set in the other mode,
	// because the two modes use different GL calls for the same slot.
	if(applied_legacy != legacy)
		unbind();

	if(!legacy)
	{
		static ExtensionRequirement vertex_shader(ARB_vertex_shader);
	}
	else if(has_named_components)
	{
		static ExtensionRequirement legacy_features(VYN_legacy_features);
	}

	// current() is the applied array, and a clean one has nothing to change.
	if(current() == this && !is_dirty())
		return;
	set_current(this);

	ScopedBind<Buffer> bound(get_buffer(), ARRAY_BUFFER);
	// A buffer offset in place of an address, as the GL takes it.
	std::uintptr_t base = reinterpret_cast<std::uintptr_t>(data.data());
	// With a buffer, addresses are offsets: base becomes get_offset() and set_arrays adds each
	// entry's byte offset to it.
	if(get_buffer())
	{
		if(is_dirty())
			update_buffer();
		base = get_offset();
	}
	// The stride is kept in floats and the GL takes bytes, so 8 floats give 32.
	set_arrays(&arrays, base, stride * sizeof(float), legacy);
	// The GL reads client memory where it is: the pointers hold until it changes or moves.
	if(!get_buffer())
		mark_clean();
}

void VertexArray::unbind()
{
	set_current(nullptr);
	// An empty table means nothing is on, so no GL call is made.
	if(!enabled_arrays.empty())
		set_arrays(nullptr, 0, 0, applied_legacy);
}

void VertexArray::set_arrays(const std::vector<Array>* new_arrays, std::uintptr_t base, unsigned stride_bytes, bool legacy)
{
	// Walks the longer of the two tables, so slots that only the old table fills are still turned
	// off.
	const std::size_t slots = std::max(new_arrays ? new_arrays->size() : 0, enabled_arrays.size());
	unsigned selected_unit = 0;
	for(unsigned slot = 0; slot < slots; ++slot)
	{
		const Array* new_entry = filled_entry(new_arrays, slot);
		const Array* old_entry = filled_entry(&enabled_arrays, slot);
		if(!new_entry && !old_entry)
			continue;

		// A slot only the old table fills uses the old component to pick the GL array to turn off.
		// An address is base plus offset times 4 bytes, so base 0 with offset 3 gives byte 12.
		const SlotChange change = {
			new_entry ? new_entry->component : old_entry->component,
			new_entry != nullptr,
			new_entry ? reinterpret_cast<const void*>(base + new_entry->offset * sizeof(float)) : nullptr,
			new_entry && !old_entry,
			!new_entry && old_entry,
			stride_bytes };
		// In legacy mode the named kinds go to client arrays and the rest fall through to
		// attributes; outside legacy mode every slot is an attribute.
		if(!legacy || !set_legacy_array(change, selected_unit))
			set_attribute_array(change);
	}
	// Returns the client-active unit to 0, which the next call's selected_unit of 0 assumes.
	if(legacy && selected_unit)
		glClientActiveTexture(GL_TEXTURE0);
	// The table is replaced only after the GL calls, so the comparisons above saw the state that
	// was on.
	if(new_arrays)
		enabled_arrays = *new_arrays;
	else
		enabled_arrays.clear();
	applied_legacy = legacy;
}

} // namespace GL
} // namespace Vyn
