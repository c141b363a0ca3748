/*
 * Checks the base Effect, using a content renderable that hands out pointers to its own matrix and
 * sphere. A new effect must be enabled only for the default pass. Enabling a pass twice, or
 * disabling a pass never enabled, must leave the pass set consistent. The effect must forward the
 * content's matrix and bounding sphere while reporting no instance key.
 */
#include "gl/effects/effect.h"

#include <gtest/gtest.h>

#include <set>

namespace {

namespace GL = Vyn::GL;

struct CountingContent: GL::Renderable
{
	GL::Matrix matrix = GL::Matrix::translation({ 1, 2, 3 });
	Vyn::Bounds::Sphere sphere;

	const GL::Matrix* get_matrix() const override { return &matrix; }
	const Vyn::Bounds::Sphere* get_bounding_sphere() const override { return &sphere; }
	void render(GL::Renderer&, const GL::Tag&) const override { }
};

struct PlainEffect: GL::Effect
{
	explicit PlainEffect(GL::Renderable& content): GL::Effect(content) { }

	// Exposes the protected pass set so the test can compare it whole.
	const std::set<GL::Tag>& passes() const { return enabled_passes; }
	void render(GL::Renderer&, const GL::Tag&) const override { }
};

TEST(Effect, IsEnabledForTheDefaultPassUntilToldOtherwise)
{
	CountingContent content;
	PlainEffect effect(content);
	EXPECT_EQ(effect.passes(), std::set<GL::Tag>{ GL::Tag() });

	// The repeated enable leaves one entry, and disabling a pass never enabled changes nothing.
	effect.enable_for_pass("shadow");
	effect.enable_for_pass("shadow");
	effect.disable_for_pass(GL::Tag());
	effect.disable_for_pass("never enabled");
	EXPECT_EQ(effect.passes(), std::set<GL::Tag>{ GL::Tag("shadow") });
}

TEST(Effect, StandsInForItsContent)
{
	CountingContent content;
	PlainEffect effect(content);
	EXPECT_EQ(effect.get_matrix(), &content.matrix);
	EXPECT_EQ(effect.get_bounding_sphere(), &content.sphere);
	EXPECT_EQ(effect.get_instance_key(), nullptr);
}

} // namespace
