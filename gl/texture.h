// The base of every texture: GL name, internal format and sampling parameters,
// sent lazily, and binding to texture units.
#pragma once

#include <string>

#include "datafile/object_loader.h"
#include "gl/binding_guard.h"
#include "gl/binding_traits.h"
#include "gl/data_type.h"
#include "gl/pixel_format.h"
#include "gl/predicate.h"
#include "gl/resource.h"
#include "gl/texture_filter.h"
#include "gl/texture_wrap.h"
#include "graphics/image.h"

namespace Vyn {
namespace GL {

/* A parameter set while the texture can be addressed (direct state access, or
bound on some unit) is sent at once; otherwise it waits in a mask until the
next bind that changes a unit's binding to the texture. Operations that need a
missing extension throw unsupported_extension and change nothing. */
class Texture: public Resource
{
public:
	enum SwizzleMode
	{
		SWIZZLE_NONE,
		SWIZZLE_LUMINANCE,
		SWIZZLE_LUMINANCE_ALPHA
	};

	// Keywords common to every texture loader.
	class Loader;

protected:
	enum ParameterMask
	{
		MIN_FILTER = 1,
		MAG_FILTER = 2,
		WRAP_S = 4,
		WRAP_T = 8,
		WRAP_R = 16,
		GENERATE_MIPMAP = 32,
		COMPARE = 64,
		COMPARE_FUNC = 128,
		MAX_ANISOTROPY = 256,
		SWIZZLE = 512,
		MIPMAP_LEVELS = 1024
	};

	// Binds the texture to unit 0 for uploads without direct state access.
	class UploadBind;

	// 0 while the texture has no GL object.
	unsigned id = 0;
	unsigned target;
	PixelFormat format = RGB;
	SwizzleMode swizzle = SWIZZLE_NONE;
	TextureFilter min_filter = NEAREST_MIPMAP_LINEAR;
	TextureFilter mag_filter = LINEAR;
	// Levels sampled, 0 for no limit.
	unsigned mipmap_levels = 0;
	float max_anisotropy = 1.0f;
	TextureWrap wrap_s = REPEAT;
	TextureWrap wrap_t = REPEAT;
	TextureWrap wrap_r = REPEAT;
	bool auto_gen_mipmap = false;
	bool compare = false;
	Predicate compare_func = LEQUAL;
	// Parameters still to be sent.
	mutable unsigned dirty_params = 0;

	// With a manager the texture is handed to it and gets no GL object yet.
	Texture(unsigned target, ResourceManager* manager);

public:
	// Empties the units holding the texture, then deletes its GL object.
	~Texture() override;

	AsyncLoader* load(IO::Seekable& stream, const ImageSettings* settings) override = 0;
	void unload() override = 0;

	// Decodes the file (Graphics::Image::load_file, with its errors) and calls image.
	virtual void load_image(const std::string& file_name, bool srgb);
	// Defines the storage from the image when there is none, and uploads it.
	virtual void image(const Graphics::Image& image, bool srgb) = 0;

	void set_min_filter(TextureFilter filter);
	void set_mag_filter(TextureFilter filter);
	// The minification filter, and NEAREST magnification for NEAREST, else LINEAR.
	void set_filter(TextureFilter filter);
	void set_mipmap_levels(unsigned levels);
	// Below 1 throws std::invalid_argument "Texture::set_max_anisotropy"; above
	// 1 needs GL_EXT_texture_filter_anisotropic; sent only with it.
	void set_max_anisotropy(float anisotropy);
	// s and t, and r with GL_EXT_texture3D.
	void set_wrap(TextureWrap wrap);
	void set_wrap_s(TextureWrap wrap);
	void set_wrap_t(TextureWrap wrap);
	// Needs GL_EXT_texture3D.
	void set_wrap_r(TextureWrap wrap);
	// On needs framebuffer objects or GL_SGIS_generate_mipmap; with framebuffer
	// objects the chain is regenerated after uploads instead of by the GL.
	void set_generate_mipmap(bool generate);
	static bool can_generate_mipmap();
	// With framebuffer objects: glGenerateTextureMipmap, or glGenerateMipmap
	// on the active unit's binding; else nothing.
	void generate_mipmap();
	// Both need GL_ARB_shadow (turning comparison off does not).
	void set_compare_enabled(bool enabled);
	void set_compare_func(Predicate predicate);

	// Sends one parameter at once: by name, or to the active unit's binding.
	void set_parameter_i(unsigned name, int value) const;
	void set_parameter_f(unsigned name, float value) const;

	// The type given to the GL when storage is allocated without data.
	static DataType get_allocation_type(PixelFormat format);

	/* Binds the texture to the unit (std::out_of_range "TexUnit::get_unit"
	beyond the unit count) unless it is bound there with the same legacy
	state, then sends the waiting parameters. legacy enables the target for
	fixed-function texturing on legacy units. A texture without GL object
	leaves the unit empty. */
	void bind_to(unsigned unit, bool legacy) const;
	void bind() const { bind_to(0, true); }
	static void unbind_from(unsigned unit);
	static void unbind() { unbind_from(0); }
	static const Texture* current(unsigned unit);

	unsigned get_id() const { return id; }
	unsigned get_target() const { return target; }
	PixelFormat get_format() const { return format; }
	SwizzleMode get_swizzle() const { return swizzle; }
	TextureFilter get_min_filter() const { return min_filter; }
	TextureFilter get_mag_filter() const { return mag_filter; }
	unsigned get_mipmap_levels() const { return mipmap_levels; }
	float get_max_anisotropy() const { return max_anisotropy; }
	TextureWrap get_wrap_s() const { return wrap_s; }
	TextureWrap get_wrap_t() const { return wrap_t; }
	TextureWrap get_wrap_r() const { return wrap_r; }
	bool get_generate_mipmap() const { return auto_gen_mipmap; }
	bool get_compare_enabled() const { return compare; }
	Predicate get_compare_func() const { return compare_func; }

protected:
	// glCreateTextures with direct state access, else glGenTextures.
	void create();
	// Sized form, extension check and the luminance swizzle: LUMINANCE8 is
	// stored as R8 read as (r, r, r, 1) when RG formats and swizzling exist.
	void set_internal_format(PixelFormat format);
	// LUMINANCE and LUMINANCE_ALPHA become RED and RG for a swizzled texture.
	PixelFormat get_upload_format(PixelFormat format) const;
	void update_parameter(unsigned mask) const;
	// Every parameter this GL takes, to be sent again once a new GL object is bound.
	static unsigned get_all_parameters();
	// Empties every unit holding the texture.
	void unbind_from_all_units() const;

private:
	void send_parameter(unsigned bit) const;
	void set_parameter_iv(unsigned name, const int* values) const;
};

// The binding scope objects bind textures on a unit, unit 0 by default.
template<>
struct BindingTraits<Texture>
{
	using Target = unsigned;

	static const Texture* current(unsigned unit) { return Texture::current(unit); }
	static void bind(const Texture& texture, unsigned unit) { texture.bind_to(unit, true); }
	static void unbind(unsigned unit) { Texture::unbind_from(unit); }
};

// Binds the texture to unit 0, made the active unit, for the object's life,
// then puts back what unit 0 held.
class Texture::UploadBind
{
public:
	explicit UploadBind(const Texture& texture);

private:
	BindingGuard<Texture> guard;
};

/* srgb is taken once at construction: the images-as-sRGB setting of a
collection with ImageSettings, else false. "external_image" needs a collection
(DataFile::no_collection) that can open the name (IO::file_not_found). */
class Texture::Loader: public DataFile::CollectionObjectLoader<Texture, DataFile::Collection>
{
protected:
	bool srgb = false;

public:
	explicit Loader(Texture& texture);
	Loader(Texture& texture, DataFile::Collection& collection);

protected:
	// Decodes the named file from the collection.
	Graphics::Image load_collection_image(const std::string& name) const;
	static Graphics::Image decode_image_data(const std::string& data);

private:
	void init();

	void external_image(const std::string& name);
	void filter(TextureFilter value);
	void generate_mipmap(bool value);
	void image_data(const std::string& data);
	void mag_filter(TextureFilter value);
	void max_anisotropy(float value);
	void min_filter(TextureFilter value);
	void mipmap_levels(unsigned value);
	void wrap(TextureWrap value);
	void wrap_r(TextureWrap value);
	void wrap_s(TextureWrap value);
	void wrap_t(TextureWrap value);
};

} // namespace GL
} // namespace Vyn
