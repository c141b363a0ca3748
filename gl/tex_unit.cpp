/*
 * Keeps one record per texture unit: the texture this layer last bound there and whether its
 * target was enabled for fixed-function texturing. It also tracks which unit is active, so texture
 * binding can skip GL calls that would change nothing. get_unit creates records in index order and
 * find_unit searches them by texture. The unit counts are asked of the GL once and then cached.
 */
#include "gl/tex_unit.h"

#include <deque>
#include <stdexcept>

#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/state.h"

namespace Vyn {
namespace GL {

namespace {

// A deque keeps its records in place while it grows at the end. Made before
// main, so that it outlives the textures made afterwards.
std::deque<TexUnit> units;
TexUnit* active_unit = nullptr;
// -1 marks a count not yet asked of the GL; the first getter call replaces it.
int n_units = -1;
int n_legacy_units = -1;

} // namespace

TexUnit::TexUnit(unsigned index_):
	index(index_),
	legacy(index_<get_n_legacy_units())
{ }

bool TexUnit::set_texture(const Texture* new_texture, bool legacy_request)
{
	const bool new_legacy_enabled = legacy_request && new_texture && legacy;
	const bool changed = new_texture!=texture || new_legacy_enabled!=legacy_enabled;
	texture = new_texture;
	legacy_enabled = new_legacy_enabled;
	return changed;
}

void TexUnit::bind()
{
	if(active_unit==this)
		return;
	// The GL starts with unit 0 active, so the first activation of unit 0 needs no call; every
	// later switch does.
	if(active_unit || index)
		glActiveTexture(GL_TEXTURE0+index);
	active_unit = this;
}

unsigned TexUnit::get_n_units()
{
	if(n_units<0)
	{
		if(ARB_vertex_shader)
			n_units = get_i(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
		else if(ARB_multitexture)
			n_units = get_i(GL_MAX_TEXTURE_UNITS);
		else
			n_units = 1;
	}
	return n_units;
}

unsigned TexUnit::get_n_legacy_units()
{
	if(n_legacy_units<0)
		n_legacy_units = VYN_legacy_features ? get_i(GL_MAX_TEXTURE_UNITS) : 0;
	return n_legacy_units;
}

TexUnit& TexUnit::get_unit(unsigned n)
{
	if(n>0)
	{
		static ExtensionRequirement multitexture(ARB_multitexture);
	}
	if(n>=get_n_units())
		throw std::out_of_range("TexUnit::get_unit");

	// Creates every missing record up to n in index order, each told its own index: get_unit(3) on
	// an empty table makes units 0 to 3.
	while(units.size()<=n)
		units.emplace_back(units.size());
	return units[n];
}

TexUnit& TexUnit::current()
{
	if(!active_unit)
		active_unit = &get_unit(0);
	return *active_unit;
}

TexUnit* TexUnit::find_unit(const Texture* texture)
{
	// The table is in index order, so the first match is the lowest unit; a null texture finds the
	// first empty unit.
	for(TexUnit& unit: units)
		if(unit.texture==texture)
			return &unit;
	return nullptr;
}

} // namespace GL
} // namespace Vyn
