// The texture units: one record per unit of what this layer last bound there.
#pragma once

namespace Vyn {
namespace GL {

class Texture;

/* Records live in a process-wide table that grows on demand; a record keeps
its address for the whole process. Changes made to the GL behind this layer's
back are not seen. */
class TexUnit
{
private:
	unsigned index = 0;
	// Whether the unit accepts fixed-function enabling.
	bool legacy = false;
	const Texture* texture = nullptr;
	// The texture's target was enabled with glEnable.
	bool legacy_enabled = false;

public:
	explicit TexUnit(unsigned index);

	unsigned get_index() const { return index; }
	bool is_legacy() const { return legacy; }
	const Texture* get_texture() const { return texture; }
	bool is_legacy_enabled() const { return legacy_enabled; }

	// Records the texture, legacy-enabled when legacy is set on a legacy unit
	// and the texture is not null; answers whether either changed.
	bool set_texture(const Texture* texture, bool legacy);
	// Makes the unit active with glActiveTexture unless it is; the first
	// activation of unit 0 needs no call.
	void bind();

	// GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS with vertex shaders, else
	// GL_MAX_TEXTURE_UNITS with multitexturing, else 1; asked once.
	static unsigned get_n_units();
	// GL_MAX_TEXTURE_UNITS with the legacy features, else 0; asked once.
	static unsigned get_n_legacy_units();
	// Units above 0 need GL_ARB_multitexture (unsupported_extension); a unit
	// not below get_n_units throws std::out_of_range "TexUnit::get_unit".
	static TexUnit& get_unit(unsigned n);
	// The active unit; unit 0 before any activation, without a GL call.
	static TexUnit& current();
	// The lowest unit holding the texture, or null.
	static TexUnit* find_unit(const Texture* texture);
};

} // namespace GL
} // namespace Vyn
