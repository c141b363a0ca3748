// Blend states and the unpack state on a real context.
#include "gl/blend.h"

#include "gl/extensions.h"
#include "gl/pixel_store.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using BlendGLTest = Vyn::Test::GLTest;

// Starts at 0, so a query that writes no value returns 0.
int get(unsigned name)
{
	int value = 0;
	glGetIntegerv(name, &value);
	return value;
}

TEST_F(BlendGLTest, BindingAppliesTheState)
{
	const GL::Blend& alpha = GL::Blend::alpha();
	alpha.bind();
	EXPECT_TRUE(glIsEnabled(GL_BLEND));
	EXPECT_EQ(get(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
	EXPECT_EQ(get(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);

	// Binding the current state again makes no GL call.
	glDisable(GL_BLEND);
	alpha.bind();
	// Blending stays off because the engine still records alpha as current and skips the call. The
	// enable below puts the GL back in step with that record.
	EXPECT_FALSE(glIsEnabled(GL_BLEND));
	glEnable(GL_BLEND);

	const GL::Blend subtract(GL::REVERSE_SUBTRACT, GL::ONE, GL::ONE);
	subtract.bind();
	EXPECT_TRUE(glIsEnabled(GL_BLEND));
	EXPECT_EQ(get(GL_BLEND_SRC_RGB), GL_ONE);
	EXPECT_EQ(get(GL_BLEND_DST_RGB), GL_ONE);
	// The equation is read back only when EXT_blend_minmax is present.
	if(GL::EXT_blend_minmax)
	{
		EXPECT_EQ(get(GL_BLEND_EQUATION_RGB), GL_FUNC_REVERSE_SUBTRACT);
	}

	GL::Blend::unbind();
	EXPECT_FALSE(glIsEnabled(GL_BLEND));
	EXPECT_EQ(GL::Blend::current(), nullptr);
	EXPECT_EQ(GL::Blend::additive().get_destination_factor(), GL::ONE);
	EXPECT_EQ(GL::Blend::additive_alpha().get_source_factor(), GL::SRC_ALPHA);
}

TEST_F(BlendGLTest, DestroyingOnlyTheCurrentStateDisablesBlending)
{
	GL::Blend::additive().bind();
	{
		// Destroying a state that is not current must leave blending enabled.
		const GL::Blend idle(GL::MAX, GL::ONE, GL::ZERO);
	}
	EXPECT_TRUE(glIsEnabled(GL_BLEND));
	{
		// A default-constructed state binds with the add equation.
		const GL::Blend current;
		current.bind();
		EXPECT_EQ(get(GL_BLEND_EQUATION_RGB), GL_FUNC_ADD);
	}
	EXPECT_FALSE(glIsEnabled(GL_BLEND));
	EXPECT_EQ(GL::Blend::current(), nullptr);
}

TEST_F(BlendGLTest, PixelStoreSendsOnlyWhileCurrent)
{
	GL::PixelStore store;
	store.set_source_size(7, 5);
	store.set_skip(1, 2, 3);
	store.set_alignment(2);
	// The setters above only store their values while the store is not current, so the GL still
	// reads 0.
	EXPECT_EQ(get(GL_UNPACK_ROW_LENGTH), 0);

	store.bind();
	EXPECT_EQ(get(GL_UNPACK_ROW_LENGTH), 7);
	EXPECT_EQ(get(GL_UNPACK_IMAGE_HEIGHT), 5);
	EXPECT_EQ(get(GL_UNPACK_SKIP_PIXELS), 1);
	EXPECT_EQ(get(GL_UNPACK_SKIP_ROWS), 2);
	EXPECT_EQ(get(GL_UNPACK_SKIP_IMAGES), 3);
	EXPECT_EQ(get(GL_UNPACK_ALIGNMENT), 2);

	// Binding the current store sends nothing; a setter sends at once.
	glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
	store.bind();
	EXPECT_EQ(get(GL_UNPACK_ALIGNMENT), 8);
	store.set_alignment(1);
	EXPECT_EQ(get(GL_UNPACK_ALIGNMENT), 1);

	// Unbinding returns to the default store, which reads back as 0 for the lengths and skips and
	// 4 for alignment.
	GL::PixelStore::unbind();
	EXPECT_EQ(get(GL_UNPACK_ROW_LENGTH), 0);
	EXPECT_EQ(get(GL_UNPACK_SKIP_IMAGES), 0);
	EXPECT_EQ(get(GL_UNPACK_ALIGNMENT), 4);
	// store is no longer current, so this skip reaches only the store and the GL keeps 0.
	store.set_skip(4, 4, 0);
	EXPECT_EQ(get(GL_UNPACK_SKIP_PIXELS), 0);

	{
		GL::PixelStore dying;
		dying.set_alignment(8);
		dying.bind();
	}
	// A store destroyed while current falls back to the default object, whose alignment of 4 is
	// sent again.
	EXPECT_EQ(get(GL_UNPACK_ALIGNMENT), 4);
	EXPECT_EQ(GL::PixelStore::current(), &GL::PixelStore::default_object());
}

} // namespace
