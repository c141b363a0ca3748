/*
 * Keeps a texture's GL name, internal format and sampling parameters. Each parameter is sent only
 * when the texture can be addressed: by name under direct state access, or on a unit that holds
 * it, activating that unit if needed. Parameters set while neither holds wait in dirty_params and
 * go out in bind_to, after a bind that changes a unit's record. bind_to and unbind_from keep the
 * TexUnit records and the fixed-function enables in step with the GL, and the destructor empties
 * every unit holding the texture before deleting the name. The loader maps data-file keywords to
 * the setters.
 */
#include "gl/texture.h"

#include <memory>
#include <stdexcept>

#include "datafile/collection.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/image_settings.h"
#include "gl/resource_manager.h"
#include "gl/tex_unit.h"
#include "io/memory.h"
#include "io/stream_errors.h"

namespace Vyn {
namespace GL {

namespace {

// Rows indexed by SwizzleMode: identity, luminance read as (r, r, r, 1), and luminance-alpha read
// as (r, r, r, g).
constexpr int swizzle_rows[3][4] = {
	{ GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA },
	{ GL_RED, GL_RED, GL_RED, GL_ONE },
	{ GL_RED, GL_RED, GL_RED, GL_GREEN }
};

// The order in which parameters go to the GL.
constexpr unsigned parameter_order[] = { 1, 2, 256, 4, 8, 16, 32, 64, 128, 512, 1024 };

// The highest target that fixed-function texturing can enable.
constexpr unsigned last_legacy_target = 0x8C17;

} // namespace

Texture::Texture(unsigned target_, ResourceManager* manager):
	target(target_)
{
	// With a manager no GL object is made here and id stays 0, so parameters set meanwhile wait in
	// dirty_params.
	if(manager)
		set_manager(manager);
	else
		create();
}

Texture::~Texture()
{
	// Done first so that no unit record keeps pointing to this texture; the GL name is deleted
	// only if one was made.
	unbind_from_all_units();
	if(id)
		glDeleteTextures(1, &id);
}

void Texture::create()
{
	if(ARB_direct_state_access)
		glCreateTextures(target, 1, &id);
	else
		glGenTextures(1, &id);
}

void Texture::load_image(const std::string& file_name, bool srgb)
{
	Graphics::Image img;
	img.load_file(file_name);
	image(img, srgb);
}

void Texture::set_min_filter(TextureFilter filter)
{
	min_filter = filter;
	update_parameter(MIN_FILTER);
}

void Texture::set_mag_filter(TextureFilter filter)
{
	mag_filter = filter;
	update_parameter(MAG_FILTER);
}

void Texture::set_filter(TextureFilter filter)
{
	set_min_filter(filter);
	// Only exactly NEAREST gives NEAREST magnification; NEAREST_MIPMAP_NEAREST, for example, gives
	// LINEAR.
	set_mag_filter(filter==NEAREST ? NEAREST : LINEAR);
}

void Texture::set_mipmap_levels(unsigned levels)
{
	mipmap_levels = levels;
	update_parameter(MIPMAP_LEVELS);
}

void Texture::set_max_anisotropy(float anisotropy)
{
	// Exactly 1, the default, needs no extension; the value is stored in every case but sent only
	// when the extension exists.
	if(anisotropy<1.0f)
		throw std::invalid_argument("Texture::set_max_anisotropy");
	if(anisotropy>1.0f)
	{
		static ExtensionRequirement anisotropic(EXT_texture_filter_anisotropic);
	}
	max_anisotropy = anisotropy;
	if(EXT_texture_filter_anisotropic)
		update_parameter(MAX_ANISOTROPY);
}

void Texture::set_wrap(TextureWrap wrap)
{
	set_wrap_s(wrap);
	set_wrap_t(wrap);
	// Unlike set_wrap_r, r is set only when 3D textures exist, so set_wrap works without them.
	if(EXT_texture3D)
	{
		wrap_r = wrap;
		update_parameter(WRAP_R);
	}
}

void Texture::set_wrap_s(TextureWrap wrap)
{
	wrap_s = wrap;
	update_parameter(WRAP_S);
}

void Texture::set_wrap_t(TextureWrap wrap)
{
	wrap_t = wrap;
	update_parameter(WRAP_T);
}

void Texture::set_wrap_r(TextureWrap wrap)
{
	static ExtensionRequirement texture3d(EXT_texture3D);
	wrap_r = wrap;
	update_parameter(WRAP_R);
}

void Texture::set_generate_mipmap(bool generate)
{
	// With framebuffer objects the flag is only recorded, and generate_mipmap builds the chain on
	// request.
	const bool by_framebuffer_objects = static_cast<bool>(EXT_framebuffer_object);
	if(generate && !by_framebuffer_objects)
	{
		static ExtensionRequirement generate_mipmap(SGIS_generate_mipmap);
	}
	auto_gen_mipmap = generate;
	if(!by_framebuffer_objects)
		update_parameter(GENERATE_MIPMAP);
}

bool Texture::can_generate_mipmap()
{
	return EXT_framebuffer_object || SGIS_generate_mipmap;
}

void Texture::generate_mipmap()
{
	if(!EXT_framebuffer_object)
		return;
	if(ARB_direct_state_access)
		glGenerateTextureMipmap(id);
	else
		glGenerateMipmap(target);
}

void Texture::set_compare_enabled(bool enabled)
{
	if(enabled)
	{
		static ExtensionRequirement shadow(ARB_shadow);
	}
	compare = enabled;
	update_parameter(COMPARE);
}

void Texture::set_compare_func(Predicate predicate)
{
	static ExtensionRequirement shadow(ARB_shadow);
	compare_func = predicate;
	update_parameter(COMPARE_FUNC);
}

void Texture::set_parameter_i(unsigned name, int value) const
{
	if(ARB_direct_state_access)
		glTextureParameteri(id, name, value);
	else
		glTexParameteri(target, name, value);
}

void Texture::set_parameter_f(unsigned name, float value) const
{
	if(ARB_direct_state_access)
		glTextureParameterf(id, name, value);
	else
		glTexParameterf(target, name, value);
}

void Texture::set_parameter_iv(unsigned name, const int* values) const
{
	if(ARB_direct_state_access)
		glTextureParameteriv(id, name, values);
	else
		glTexParameteriv(target, name, values);
}

DataType Texture::get_allocation_type(PixelFormat format)
{
	return get_base_pixelformat(format)==DEPTH_COMPONENT ? UNSIGNED_SHORT : UNSIGNED_BYTE;
}

void Texture::set_internal_format(PixelFormat new_format)
{
	// A format without component size is unsized; it is replaced by its sized form where the GL
	// requires sized internal formats.
	if(!get_component_size(new_format) && OES_required_internalformat)
		new_format = get_sized_pixelformat(new_format);

	if(ARB_texture_rg && ARB_texture_swizzle)
	{
		SwizzleMode new_swizzle = SWIZZLE_NONE;
		PixelFormat replacement = new_format;
		// LUMINANCE8 is stored as R8 and LUMINANCE8_ALPHA8 as RG8, and the swizzle restores the
		// luminance reading.
		if(new_format==LUMINANCE8 || new_format==SLUMINANCE8)
		{
			replacement = R8;
			new_swizzle = SWIZZLE_LUMINANCE;
		}
		else if(new_format==LUMINANCE8_ALPHA8 || new_format==SLUMINANCE8_ALPHA8)
		{
			replacement = RG8;
			new_swizzle = SWIZZLE_LUMINANCE_ALPHA;
		}

		if(new_swizzle!=SWIZZLE_NONE)
		{
			// Checked before any member changes, so a refused format leaves the texture as it was.
			require_pixelformat(replacement);
			format = replacement;
			swizzle = new_swizzle;
			update_parameter(SWIZZLE);
			return;
		}
	}

	require_pixelformat(new_format);
	format = new_format;
	swizzle = SWIZZLE_NONE;
}

PixelFormat Texture::get_upload_format(PixelFormat upload) const
{
	// Only a format of as many components: anything else would read beyond the data.
	const PixelFormat base = get_base_pixelformat(format);
	// A LUMINANCE upload into a texture stored as R8 goes as RED; LUMINANCE into an RGB texture
	// goes as is.
	if((upload==LUMINANCE && base==RED) || (upload==LUMINANCE_ALPHA && base==RG))
		return base;
	return upload;
}

void Texture::update_parameter(unsigned mask) const
{
	// Without a GL object nothing can take them; under direct state access
	// name 0 would be an error.
	if(!id)
	{
		dirty_params |= mask;
		return;
	}

	// Without direct state access a parameter call acts on the active unit's binding; if the
	// active unit holds another texture, the lowest unit holding this one is activated, which
	// changes the active unit.
	if(!ARB_direct_state_access && TexUnit::current().get_texture()!=this)
	{
		TexUnit* unit = TexUnit::find_unit(this);
		// Bound nowhere: the bits wait for the next binding change in bind_to.
		if(!unit)
		{
			dirty_params |= mask;
			return;
		}
		unit->bind();
	}

	for(unsigned bit: parameter_order)
		if(mask&bit)
			send_parameter(bit);
}

void Texture::send_parameter(unsigned bit) const
{
	switch(bit)
	{
	case MIN_FILTER:
		set_parameter_i(GL_TEXTURE_MIN_FILTER, min_filter);
		break;
	case MAG_FILTER:
		set_parameter_i(GL_TEXTURE_MAG_FILTER, mag_filter);
		break;
	case MAX_ANISOTROPY:
		set_parameter_f(GL_TEXTURE_MAX_ANISOTROPY_EXT, max_anisotropy);
		break;
	case WRAP_S:
		set_parameter_i(GL_TEXTURE_WRAP_S, wrap_s);
		break;
	case WRAP_T:
		set_parameter_i(GL_TEXTURE_WRAP_T, wrap_t);
		break;
	case WRAP_R:
		set_parameter_i(GL_TEXTURE_WRAP_R, wrap_r);
		break;
	case GENERATE_MIPMAP:
		set_parameter_i(GL_GENERATE_MIPMAP, auto_gen_mipmap);
		break;
	case COMPARE:
		set_parameter_i(GL_TEXTURE_COMPARE_MODE, compare ? GL_COMPARE_REF_TO_TEXTURE : 0);
		break;
	case COMPARE_FUNC:
		set_parameter_i(GL_TEXTURE_COMPARE_FUNC, compare_func);
		break;
	case SWIZZLE:
		set_parameter_iv(GL_TEXTURE_SWIZZLE_RGBA, swizzle_rows[swizzle]);
		break;
	case MIPMAP_LEVELS:
		// GL_TEXTURE_MAX_LEVEL is the highest level index, so 4 levels send 3 and 0 levels send
		// 1000.
		set_parameter_i(GL_TEXTURE_MAX_LEVEL, mipmap_levels ? mipmap_levels-1 : 1000);
		break;
	}
}

unsigned Texture::get_all_parameters()
{
	unsigned mask = MIN_FILTER|MAG_FILTER|WRAP_S|WRAP_T|MIPMAP_LEVELS;
	if(EXT_texture3D)
		mask |= WRAP_R;
	// The GL's automatic-mipmap parameter is used only without framebuffer objects, as in
	// set_generate_mipmap.
	if(!EXT_framebuffer_object && SGIS_generate_mipmap)
		mask |= GENERATE_MIPMAP;
	if(ARB_shadow)
		mask |= COMPARE|COMPARE_FUNC;
	if(EXT_texture_filter_anisotropic)
		mask |= MAX_ANISOTROPY;
	if(ARB_texture_swizzle)
		mask |= SWIZZLE;
	return mask;
}

void Texture::bind_to(unsigned unit, bool legacy) const
{
	ResourceManager* manager = get_manager();
	// The manager is told of the use, which may give the texture a GL object; if id is still 0 the
	// unit is emptied instead.
	if(!id)
	{
		if(manager)
			manager->note_use(this);
		if(!id)
			return unbind_from(unit);
	}

	// Targets above last_legacy_target cannot be enabled with glEnable, so legacy is dropped for
	// them.
	const bool legacy_target = legacy && target<=last_legacy_target;
	TexUnit& record = TexUnit::get_unit(unit);
	const Texture* previous = record.get_texture();
	const bool previous_legacy = record.is_legacy_enabled();
	// Nothing changed on this unit: no GL call is made, and waiting parameters keep waiting.
	if(!record.set_texture(this, legacy_target))
		return;

	if(manager)
		manager->note_use(this);

	const bool legacy_here = legacy_target && record.is_legacy();
	// glBindTextureUnit cannot enable or disable a target, so it is used only when neither the old
	// nor the new binding has a fixed-function enable.
	if(ARB_direct_state_access && !previous_legacy && !legacy_here)
		glBindTextureUnit(unit, id);
	else
	{
		record.bind();
		if(record.is_legacy())
		{
			// Old TEXTURE_2D enabled and new TEXTURE_2D enabled make no call; old TEXTURE_2D and a
			// new cube map disable the first and enable the second.
			const bool same_target = previous && previous->target==target;
			if(previous_legacy && (!same_target || !legacy_here))
				glDisable(previous->target);
			if(legacy_here && (!same_target || !previous_legacy))
				glEnable(target);
		}
		glBindTexture(target, id);
	}

	// The unit now holds the texture and, without direct state access, is active, so
	// update_parameter sends everything at once.
	if(dirty_params)
	{
		update_parameter(dirty_params);
		dirty_params = 0;
	}
}

void Texture::unbind_from(unsigned unit)
{
	TexUnit& record = TexUnit::get_unit(unit);
	const Texture* previous = record.get_texture();
	const bool previous_legacy = record.is_legacy_enabled();
	// Returns when the unit was already empty; a change means it held a texture, since
	// legacy_enabled is set only with one, so previous is not null below.
	if(!record.set_texture(nullptr, true))
		return;

	// A unit whose target was enabled must be reached through glActiveTexture to disable it.
	if(ARB_direct_state_access && !previous_legacy)
		glBindTextureUnit(unit, 0);
	else
	{
		record.bind();
		glBindTexture(previous->target, 0);
		if(record.is_legacy() && previous_legacy)
			glDisable(previous->target);
	}
}

const Texture* Texture::current(unsigned unit)
{
	return TexUnit::get_unit(unit).get_texture();
}

void Texture::unbind_from_all_units() const
{
	// Each unbind empties the lowest unit holding the texture, so the loop ends once find_unit
	// finds none.
	while(const TexUnit* unit = TexUnit::find_unit(this))
		unbind_from(unit->get_index());
}

Texture::UploadBind::UploadBind(const Texture& texture):
	guard(&texture)
{
	// The guard has already bound the texture to unit 0; making unit 0 active sends target-based
	// upload calls there.
	TexUnit::get_unit(0).bind();
}

Texture::Loader::Loader(Texture& texture):
	CollectionObjectLoader<Texture, DataFile::Collection>(texture)
{
	init();
}

Texture::Loader::Loader(Texture& texture, DataFile::Collection& collection):
	CollectionObjectLoader<Texture, DataFile::Collection>(texture, collection)
{
	// Only a collection that is also ImageSettings sets srgb; any other leaves it false.
	if(const ImageSettings* settings = dynamic_cast<const ImageSettings*>(&collection))
		srgb = settings->get_images_srgb();
	init();
}

void Texture::Loader::init()
{
	add("external_image", &Loader::external_image);
	add("filter", &Loader::filter);
	add("generate_mipmap", &Loader::generate_mipmap);
	add("image_data", &Loader::image_data);
	add("mag_filter", &Loader::mag_filter);
	add("max_anisotropy", &Loader::max_anisotropy);
	add("min_filter", &Loader::min_filter);
	add("mipmap_levels", &Loader::mipmap_levels);
	add("wrap", &Loader::wrap);
	add("wrap_r", &Loader::wrap_r);
	add("wrap_s", &Loader::wrap_s);
	add("wrap_t", &Loader::wrap_t);
}

Graphics::Image Texture::Loader::load_collection_image(const std::string& name) const
{
	std::unique_ptr<IO::Seekable> stream(get_collection().open_raw(name));
	// A null stream means the collection cannot open the name.
	if(!stream)
		throw IO::file_not_found(name);
	Graphics::Image img;
	img.load_io(*stream);
	return img;
}

Graphics::Image Texture::Loader::decode_image_data(const std::string& data)
{
	IO::Memory stream(data.data(), data.size());
	Graphics::Image img;
	img.load_io(stream);
	return img;
}

void Texture::Loader::external_image(const std::string& name)
{
	obj.image(load_collection_image(name), srgb);
}

void Texture::Loader::filter(TextureFilter value)
{
	obj.set_filter(value);
}

void Texture::Loader::generate_mipmap(bool value)
{
	obj.set_generate_mipmap(value);
}

void Texture::Loader::image_data(const std::string& data)
{
	obj.image(decode_image_data(data), srgb);
}

void Texture::Loader::mag_filter(TextureFilter value)
{
	obj.set_mag_filter(value);
}

void Texture::Loader::max_anisotropy(float value)
{
	obj.set_max_anisotropy(value);
}

void Texture::Loader::min_filter(TextureFilter value)
{
	obj.set_min_filter(value);
}

void Texture::Loader::mipmap_levels(unsigned value)
{
	obj.set_mipmap_levels(value);
}

void Texture::Loader::wrap(TextureWrap value)
{
	obj.set_wrap(value);
}

void Texture::Loader::wrap_r(TextureWrap value)
{
	obj.set_wrap_r(value);
}

void Texture::Loader::wrap_s(TextureWrap value)
{
	obj.set_wrap_s(value);
}

void Texture::Loader::wrap_t(TextureWrap value)
{
	obj.set_wrap_t(value);
}

} // namespace GL
} // namespace Vyn
