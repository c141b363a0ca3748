/*
 * Clipping keeps a table of borrowed planes by number, where a null entry means no plane. Binding
 * switches each plane on, through ClipPlane::bind_to in legacy mode or GL_CLIP_DISTANCEi
 * otherwise. The mode lives in one static flag shared by every Clipping. attach and detach act on
 * GL at once only while the clipping is current, and unbind and the destructor switch off what is
 * on.
 */
#include "gl/clipping.h"

#include <stdexcept>

#include "gl/clip_plane.h"
#include "gl/clip_unit.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/state.h"

namespace Vyn::GL {

// The base would unbind after the planes are gone.
Clipping::~Clipping()
{
	if(is_current())
		unbind();
}

void Clipping::attach(unsigned index, const ClipPlane& plane)
{
	if(index>=ClipUnit::get_n_units())
		throw std::out_of_range("Clipping::attach");
	// Grows with nulls, so attaching plane 3 first leaves numbers 0 to 2 empty.
	if(planes.size()<=index)
		planes.resize(index+1);
	planes[index] = &plane;
	if(!is_current())
		return;
	if(legacy_mode)
		plane.bind_to(index);
	else
		enable(GL_CLIP_DISTANCE0+index);
}

void Clipping::detach(unsigned index)
{
	if(index>=planes.size())
		return;
	planes[index] = nullptr;
	if(is_current())
		switch_off(index, legacy_mode);
}

void Clipping::update_shader_data(ProgramData& data, const Matrix& modelview) const
{
	const Matrix inverse = modelview.inverse();
	for(unsigned i = 0; i<planes.size(); ++i)
		if(planes[i])
			planes[i]->update_shader_data(data, inverse, i);
}

void Clipping::bind(bool legacy) const
{
	static ExtensionRequirement clipping(VYN_clipping);
	if(legacy)
	{
		static ExtensionRequirement legacy_features(VYN_legacy_features);
	}
	// Unbinding first switches the planes off in the mode that turned them on, and it clears the
	// current record so the set_current below still succeeds when this same clipping is rebound in
	// the other mode.
	if(legacy!=legacy_mode)
		unbind();

	const Clipping* previous = current();
	// Already current in the same mode: nothing to do.
	if(!set_current(this))
		return;
	legacy_mode = legacy;

	for(unsigned i = 0; i<planes.size(); ++i)
	{
		// An empty number is switched off because the previous clipping may have had a plane
		// there.
		if(!planes[i])
			switch_off(i, legacy);
		else if(legacy)
			planes[i]->bind_to(i);
		else
			enable(GL_CLIP_DISTANCE0+i);
	}
	// Numbers past this clipping's table but within the previous one's, for example 2 to 4 when
	// this has 2 entries and the previous had 5.
	if(previous)
		for(unsigned i = planes.size(); i<previous->planes.size(); ++i)
			switch_off(i, legacy);
}

void Clipping::unbind()
{
	const Clipping* old = current();
	if(!old)
		return;
	set_current(nullptr);
	// Uses the stored mode, which is still the mode these planes were switched on in.
	for(unsigned i = 0; i<old->planes.size(); ++i)
		if(old->planes[i])
			switch_off(i, legacy_mode);
}

void Clipping::switch_off(unsigned index, bool legacy)
{
	if(legacy)
		ClipPlane::unbind_from(index);
	else
		disable(GL_CLIP_DISTANCE0+index);
}

} // namespace Vyn::GL
