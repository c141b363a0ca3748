// A set of textures, one per texture unit, bound together.
#pragma once

#include <vector>

#include "gl/bindable.h"

namespace Vyn {
namespace GL {

class Texture;

/* The textures are not owned. Binding binds each entry to its unit (an empty
entry empties the unit) and empties the units that only the previously bound
set used. */
class Texturing: public Bindable<Texturing>
{
private:
	std::vector<const Texture*> textures;

	// The legacy flag the current set was bound with.
	static inline bool current_legacy = true;

public:
	Texturing() = default;
	// Unbinds the set when it is current.
	~Texturing();

	/* Throws std::out_of_range "Texturing::set_attachment" for a unit at or
	beyond TexUnit::get_n_units. A current set binds the texture, or empties
	the unit for null, at once. */
	void set_attachment(unsigned unit, const Texture* texture);
	void attach(unsigned unit, const Texture& texture) { set_attachment(unit, &texture); }
	void detach(unsigned unit) { set_attachment(unit, nullptr); }
	// Null for an empty unit or one beyond the set.
	const Texture* get_attached_texture(unsigned unit) const;

	// Nothing when current with the same legacy flag; with another flag, binds
	// every unit again with it.
	void bind(bool legacy) const;
	// Empties the current set's units, from the highest down.
	static void unbind();

private:
	void bind_units(bool legacy) const;
};

} // namespace GL
} // namespace Vyn
