/*
 * Checks that instances made from one Object report the same instance key, which differs from
 * another Object's, and carry their Object's bounding sphere. It also checks that a matrix set on
 * an instance comes back by value and at one address through both the Renderable pointer getter
 * and the Placeable reference getter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gl/object.h"
#include "gl/object_instance.h"

using namespace Vyn::GL;

namespace {

std::vector<float> floats(const Matrix& m)
{
	// Copies the 16 floats the matrix data points to, so EXPECT_EQ compares two matrices by value.
	return std::vector<float>(m.data(), m.data()+16);
}

} // namespace

TEST(ObjectInstance, SharesItsObjectsKeyAndSphereAndAnswersBothMatrixGetters)
{
	Object object;
	Object other;
	ObjectInstance first(object);
	ObjectInstance second(object);
	EXPECT_EQ(first.get_instance_key(), second.get_instance_key());
	EXPECT_NE(first.get_instance_key(), ObjectInstance(other).get_instance_key());
	EXPECT_EQ(first.get_bounding_sphere(), object.get_bounding_sphere());
	EXPECT_EQ(object.get_instance_key(), nullptr);

	const Matrix placement = Matrix::translation(Matrix::Vector3(1.0f, 2.0f, 3.0f));
	first.set_matrix(placement);
	const Renderable& renderable = first;
	const Placeable& placeable = first;
	EXPECT_EQ(renderable.get_matrix(), &placeable.get_matrix());
	EXPECT_EQ(floats(*renderable.get_matrix()), floats(placement));
	EXPECT_EQ(floats(first.get_matrix()), floats(placement));
}
