// The texture base on a real context: lazy parameters, the luminance swizzle,
// unit records and texturing sets.
#include "gl/texture.h"

#include <stdexcept>

#include "gl/extensions.h"
#include "gl/tex_unit.h"
#include "gl/texture_2d.h"
#include "gl/texture_2d_array.h"
#include "gl/texturing.h"
#include "tests/gl/texture_probe.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using namespace Vyn::Test;

// Fixture giving tests a texture with a defined level 0.
class TextureGLTest: public GLTest
{
protected:
	// A texture with storage, so that the GL accepts every parameter.
	static void define(GL::Texture2D& texture)
	{
		texture.storage(GL::RGBA, 4, 4, 0);
		texture.allocate(0);
	}
};

TEST_F(TextureGLTest, ParametersWaitUntilTheTextureCanBeAddressed)
{
	// Without immutable storage, which would clamp the level limit.
	GL::Texture2D texture;
	// Nothing is bound, so without direct state access the parameters cannot reach the GL yet.
	GL::Texture::unbind();

	texture.set_filter(GL::NEAREST);
	texture.set_mipmap_levels(4);
	// With direct state access the filter is sent at once. Otherwise the GL still holds its
	// default GL_NEAREST_MIPMAP_LINEAR until the texture is bound.
	const int sent_at_once = GL::ARB_direct_state_access ? GL_NEAREST : GL_NEAREST_MIPMAP_LINEAR;
	EXPECT_EQ(raw_parameter(texture, GL_TEXTURE_MIN_FILTER), sent_at_once);

	// Binding sends the pending parameters. Four mipmap levels means levels 0 to 3, so the maximum
	// level is 3.
	texture.bind();
	EXPECT_EQ(raw_parameter(texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
	EXPECT_EQ(raw_parameter(texture, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
	EXPECT_EQ(raw_parameter(texture, GL_TEXTURE_MAX_LEVEL), 3);

	// A second bind to the same unit makes no GL call: a change made behind
	// the layer's back stays.
	set_raw_parameter(texture, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
	texture.bind();
	EXPECT_EQ(raw_parameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);

	// Bound, the texture takes parameters at once, whatever the path.
	texture.set_filter(GL::NEAREST_MIPMAP_NEAREST);
	// Zero levels sends a maximum level of 1000, the GL's own default.
	texture.set_mipmap_levels(0);
	EXPECT_EQ(raw_parameter(texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_NEAREST);
	EXPECT_EQ(raw_parameter(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
	EXPECT_EQ(raw_parameter(texture, GL_TEXTURE_MAX_LEVEL), 1000);
}

TEST_F(TextureGLTest, ParameterSetters)
{
	GL::Texture2D texture;
	define(texture);
	texture.bind();

	// set_wrap sets all three axes, while set_wrap_t changes only T.
	texture.set_wrap(GL::CLAMP_TO_EDGE);
	EXPECT_EQ(raw_parameter(texture, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
	EXPECT_EQ(raw_parameter(texture, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
	EXPECT_EQ(raw_parameter(texture, GL_TEXTURE_WRAP_R), GL_CLAMP_TO_EDGE);
	texture.set_wrap_t(GL::MIRRORED_REPEAT);
	EXPECT_EQ(raw_parameter(texture, GL_TEXTURE_WRAP_T), GL_MIRRORED_REPEAT);

	// Enabling comparison sets the mode to GL_COMPARE_REF_TO_TEXTURE.
	texture.set_compare_enabled(true);
	texture.set_compare_func(GL::GREATER);
	EXPECT_EQ(raw_parameter(texture, GL_TEXTURE_COMPARE_MODE), GL_COMPARE_REF_TO_TEXTURE);
	EXPECT_EQ(raw_parameter(texture, GL_TEXTURE_COMPARE_FUNC), GL_GREATER);

	// Values below 1 are refused. A value of 1 is accepted and read back even when the extension
	// is missing.
	EXPECT_THROW(texture.set_max_anisotropy(0.5f), std::invalid_argument);
	texture.set_max_anisotropy(1.0f);
	EXPECT_EQ(texture.get_max_anisotropy(), 1.0f);
	// The value reaches the GL only with the extension. It is read back as a float, since that is
	// how it was set.
	if(GL::EXT_texture_filter_anisotropic)
	{
		texture.set_max_anisotropy(4.0f);
		float sent = 0;
		with_raw_binding(texture, [&](unsigned target) {
			glGetTexParameterfv(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, &sent);
		});
		EXPECT_EQ(sent, 4.0f);
	}
}

TEST_F(TextureGLTest, LuminanceIsStoredAsRedWithASwizzle)
{
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_texture_swizzle);
	VYN_REQUIRE_GL_EXTENSION(GL::ARB_texture_rg);
	for(GL::PixelFormat luminance: { GL::LUMINANCE, GL::SLUMINANCE8 })
	{
		GL::Texture2D texture;
		// Both luminance formats are stored as R8, with a swizzle that spreads red into the colour
		// channels.
		texture.storage(luminance, 2, 2, 1);
		EXPECT_EQ(texture.get_format(), GL::R8);
		EXPECT_EQ(texture.get_swizzle(), GL::Texture::SWIZZLE_LUMINANCE);

		// Rows are 2 bytes with 2 bytes of padding, which fits the GL's default unpack alignment
		// of 4. read_level packs rows with alignment 1, which gives 10, 20, 30, 40.
		const unsigned char pixels[8] = { 10, 20, 0, 0, 30, 40, 0, 0 };
		texture.image(0, GL::LUMINANCE, GL::UNSIGNED_BYTE, pixels);
		EXPECT_EQ(raw_parameters(texture, GL_TEXTURE_SWIZZLE_RGBA, 4),
			(std::vector<int>{ GL_RED, GL_RED, GL_RED, GL_ONE }));
		EXPECT_EQ(read_level(texture, 0, GL_RED, 4), (std::vector<unsigned char>{ 10, 20, 30, 40 }));
	}

	// A luminance image: rows of 3 bytes padded to 4.
	const Vyn::Graphics::Image image = counting_image(Vyn::Graphics::LUMINANCE, 3, 2, 4, 1);
	GL::Texture2D from_image;
	from_image.set_filter(GL::NEAREST);
	from_image.image(image, false);
	EXPECT_EQ(from_image.get_format(), GL::R8);
	// 3×2 pixels of one byte each is 6 bytes, with the padding byte of each 4-byte row left out.
	EXPECT_EQ(read_level(from_image, 0, GL_RED, 6), packed_rows(image, 1, 0, 2));
	EXPECT_EQ(raw_parameters(from_image, GL_TEXTURE_SWIZZLE_RGBA, 4),
		(std::vector<int>{ GL_RED, GL_RED, GL_RED, GL_ONE }));

	GL::Texture2D texture;
	texture.storage(GL::LUMINANCE_ALPHA, 1, 1, 1);
	// Luminance-alpha is stored as RG8, and alpha is taken from green.
	EXPECT_EQ(texture.get_format(), GL::RG8);
	// Bound so that the swizzle is sent even on the path that sends parameters only on binding.
	texture.bind();
	EXPECT_EQ(raw_parameters(texture, GL_TEXTURE_SWIZZLE_RGBA, 4),
		(std::vector<int>{ GL_RED, GL_RED, GL_RED, GL_GREEN }));
}

TEST_F(TextureGLTest, UnitRecords)
{
	GL::TexUnit& first = GL::TexUnit::get_unit(0);
	const unsigned count = GL::TexUnit::get_n_units();
	// The tests below use units up to 3.
	ASSERT_GE(count, 4u);
	GL::TexUnit& last = GL::TexUnit::get_unit(count-1);
	// get_unit returns the same record on every call.
	EXPECT_EQ(&GL::TexUnit::get_unit(0), &first);
	EXPECT_EQ(last.get_index(), count-1);
	try
	{
		// Index count is one past the last unit.
		GL::TexUnit::get_unit(count);
		ADD_FAILURE() << "unit " << count << " accepted";
	}
	catch(const std::out_of_range& error)
	{
		EXPECT_STREQ(error.what(), "TexUnit::get_unit");
	}

	// Binding a unit record makes it the GL's active texture unit and the current record.
	GL::TexUnit::get_unit(2).bind();
	int active = 0;
	glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
	EXPECT_EQ(active, GL_TEXTURE2);
	EXPECT_EQ(&GL::TexUnit::current(), &GL::TexUnit::get_unit(2));
	first.bind();
	glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
	EXPECT_EQ(active, GL_TEXTURE0);
}

TEST_F(TextureGLTest, BindingAndUnbindingUnits)
{
	GL::Texture2D texture;
	define(texture);
	// Legacy is false, so the units' target enables are not touched.
	texture.bind_to(1, false);
	texture.bind_to(3, false);
	EXPECT_EQ(GL::Texture::current(1), &texture);
	// find_unit reports unit 1, although the texture is also on unit 3.
	EXPECT_EQ(GL::TexUnit::find_unit(&texture), &GL::TexUnit::get_unit(1));
	EXPECT_EQ(raw_binding(3, GL_TEXTURE_2D), texture.get_id());

	// A redundant bind leaves a binding made behind the layer's back alone.
	glBindTexture(GL_TEXTURE_2D, 0);
	// The records already hold this texture on unit 3, so no GL call is made and the raw unbinding
	// stays.
	texture.bind_to(3, false);
	EXPECT_EQ(raw_binding(3, GL_TEXTURE_2D), 0u);
	glBindTexture(GL_TEXTURE_2D, texture.get_id());

	GL::Texture::unbind_from(1);
	EXPECT_EQ(GL::Texture::current(1), nullptr);
	EXPECT_EQ(raw_binding(1, GL_TEXTURE_2D), 0u);

	{
		// Destroying a texture clears it from every unit it was on, both in the records and in the
		// GL. Unit 3's texture is left alone.
		GL::Texture2D dying;
		dying.bind_to(1, false);
		dying.bind_to(2, false);
	}
	for(unsigned unit: { 1u, 2u })
	{
		EXPECT_EQ(GL::Texture::current(unit), nullptr);
		EXPECT_EQ(raw_binding(unit, GL_TEXTURE_2D), 0u);
	}
	EXPECT_EQ(GL::Texture::current(3), &texture);
	GL::Texture::unbind_from(3);
}

TEST_F(TextureGLTest, LegacyEnabling)
{
	VYN_REQUIRE_GL_EXTENSION(GL::VYN_legacy_features);
	GL::Texture2D texture;
	define(texture);
	texture.bind();
	// bind() on unit 0 also turns on the legacy target enable.
	EXPECT_TRUE(GL::TexUnit::get_unit(0).is_legacy_enabled());
	EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
	// The same texture again without legacy turns the target off.
	texture.bind_to(0, false);
	EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
	texture.bind_to(0, true);
	EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
	GL::Texture::unbind();
	EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

	if(GL::EXT_texture_array)
	{
		GL::Texture2DArray array;
		array.bind();
		// An array texture does not set the unit's legacy enable.
		EXPECT_FALSE(GL::TexUnit::get_unit(0).is_legacy_enabled());
		GL::Texture::unbind();
	}
}

TEST_F(TextureGLTest, Texturing)
{
	GL::Texture2D textures[4];
	GL::Texturing wide;
	GL::Texturing narrow;
	for(unsigned unit = 0; unit<4; ++unit)
	{
		define(textures[unit]);
		// Texture i is attached to unit i.
		wide.attach(unit, textures[unit]);
	}
	narrow.attach(1, textures[0]);
	// A unit with no attachment gives null, even at index 7, without throwing.
	EXPECT_EQ(narrow.get_attached_texture(0), nullptr);
	EXPECT_EQ(narrow.get_attached_texture(7), nullptr);
	try
	{
		// One past the last unit is out of range, and the error names the setter that attach goes
		// through.
		wide.attach(GL::TexUnit::get_n_units(), textures[0]);
		ADD_FAILURE() << "attachment beyond the units accepted";
	}
	catch(const std::out_of_range& error)
	{
		EXPECT_STREQ(error.what(), "Texturing::set_attachment");
	}

	wide.bind(false);
	for(unsigned unit = 0; unit<4; ++unit)
		EXPECT_EQ(raw_binding(unit, GL_TEXTURE_2D), textures[unit].get_id());

	// Binding the current set makes no GL call.
	glBindTexture(GL_TEXTURE_2D, 0);
	wide.bind(false);
	EXPECT_EQ(raw_binding(3, GL_TEXTURE_2D), 0u);
	glBindTexture(GL_TEXTURE_2D, textures[3].get_id());

	// A current set binds a changed attachment at once.
	wide.detach(2);
	EXPECT_EQ(raw_binding(2, GL_TEXTURE_2D), 0u);

	// Switching sets unbinds the units that wide used and narrow leaves empty, and puts
	// textures[0] on unit 1.
	narrow.bind(false);
	const GL::Texture* expected[4] = { nullptr, &textures[0], nullptr, nullptr };
	for(unsigned unit = 0; unit<4; ++unit)
	{
		EXPECT_EQ(GL::Texture::current(unit), expected[unit]) << unit;
		EXPECT_EQ(raw_binding(unit, GL_TEXTURE_2D), expected[unit] ? expected[unit]->get_id() : 0u) << unit;
	}

	// Unbinding the current set clears it and the units it used.
	GL::Texturing::unbind();
	EXPECT_EQ(GL::Texturing::current(), nullptr);
	EXPECT_EQ(GL::Texture::current(1), nullptr);
}

} // namespace
