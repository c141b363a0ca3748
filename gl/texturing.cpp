/*
 * Binds a set of textures to units and tracks, through Bindable, which set is current, so that a
 * newly bound set empties the units only the previous set used.
 */
#include "gl/texturing.h"

#include <stdexcept>

#include "gl/tex_unit.h"
#include "gl/texture.h"

namespace Vyn {
namespace GL {

Texturing::~Texturing()
{
	// Before the entries go, which the base's unbinding would read.
	if(is_current())
		unbind();
}

void Texturing::set_attachment(unsigned unit, const Texture* texture)
{
	if(unit>=TexUnit::get_n_units())
		throw std::out_of_range("Texturing::set_attachment");

	// Growing fills with nulls, so skipped units stay empty.
	if(textures.size()<=unit)
		textures.resize(unit+1, nullptr);
	textures[unit] = texture;

	if(is_current())
	{
		if(texture)
			texture->bind_to(unit, current_legacy);
		else
			Texture::unbind_from(unit);
	}
}

const Texture* Texturing::get_attached_texture(unsigned unit) const
{
	return unit<textures.size() ? textures[unit] : nullptr;
}

void Texturing::bind(bool legacy) const
{
	const Texturing* previous = current();
	if(previous==this)
	{
		if(legacy==current_legacy)
			return;
		// Same set with another flag: every unit is bound again with it.
		current_legacy = legacy;
		bind_units(legacy);
		return;
	}

	set_current(this);
	current_legacy = legacy;
	bind_units(legacy);
	if(previous)
		for(unsigned unit = textures.size(); unit<previous->textures.size(); ++unit)
			Texture::unbind_from(unit);
}

void Texturing::unbind()
{
	const Texturing* old = current();
	if(!old)
		return;
	set_current(nullptr);
	// unit-->0 counts from size-1 down to 0 without wrapping past zero.
	for(unsigned unit = old->textures.size(); unit-->0; )
		Texture::unbind_from(unit);
}

void Texturing::bind_units(bool legacy) const
{
	for(unsigned unit = 0; unit<textures.size(); ++unit)
	{
		if(textures[unit])
			textures[unit]->bind_to(unit, legacy);
		else
			Texture::unbind_from(unit);
	}
}

} // namespace GL
} // namespace Vyn
