/*
 * Checks that a bare Renderable reports no instance key, matrix or bounding sphere, and that a
 * PlacedRenderable answers the Renderable matrix query with a pointer to the very matrix its
 * Placeable side stores.
 */
#include <gtest/gtest.h>

#include "gl/placed_renderable.h"

namespace {

using Vyn::GL::Matrix;
using Vyn::GL::Placeable;
using Vyn::GL::PlacedRenderable;
using Vyn::GL::Renderable;
using Vyn::GL::Renderer;
using Vyn::GL::Tag;

// Minimal concrete types: render does nothing, only the default queries are under test.
struct Plain: Renderable
{
	void render(Renderer&, const Tag&) const override { }
};

struct Instance: PlacedRenderable
{
	void render(Renderer&, const Tag&) const override { }
};

} // namespace

TEST(Renderable, HasNoPlacementBoundsOrKeyByDefault)
{
	const Plain plain;
	const Renderable& renderable = plain;
	EXPECT_EQ(renderable.get_instance_key(), nullptr);
	EXPECT_EQ(renderable.get_matrix(), nullptr);
	EXPECT_EQ(renderable.get_bounding_sphere(), nullptr);
}

TEST(PlacedRenderable, AnswersTheRenderableMatrixWithItsPlacement)
{
	Instance instance;
	const Renderable& renderable = instance;
	Placeable& placeable = instance;

	const Matrix placed = Matrix::translation(Matrix::Vector3(1, 2, 3));
	placeable.set_matrix(placed);
	// Address equality: both views read one stored matrix, not a copy.
	ASSERT_EQ(renderable.get_matrix(), &instance.get_matrix());
	ASSERT_EQ(&placeable.get_matrix(), &instance.get_matrix());
	for(unsigned e=0; e<16; ++e)
		EXPECT_EQ((*renderable.get_matrix())[e], placed[e]);
}
