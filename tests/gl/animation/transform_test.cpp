/*
 * Checks Transform: what each loader statement sets, which bits of the mask it raises, the order
 * in which to_matrix combines scale, Euler angles and position, and how from_matrix takes a matrix
 * back apart. Loader angles are given in degrees and read back in radians.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gl/animation/transform.h"
#include "load_text.h"

namespace {

using Vyn::GL::Matrix;
using Vyn::GL::Transform;
using Vyn::GL::Testing::load_text;
using Vector3 = Transform::Vector3;

const float pi = 3.14159265358979f;

// Loads text into a default transform, which starts at position 0, angles 0, scale 1 and mask 0,
// as the empty-text case shows.
Transform loaded(const std::string& text)
{
	Transform transform;
	Transform::Loader loader(transform);
	load_text(loader, text);
	return transform;
}

void expect_near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-6f)
{
	for(unsigned i=0; i<3; ++i)
		EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

void expect_near(const Matrix& actual, const Matrix& expected, float tolerance = 1e-6f)
{
	for(unsigned e=0; e<16; ++e)
		EXPECT_NEAR(actual[e], expected[e], tolerance) << "element " << e;
}

Transform make(const Vector3& position, const Vector3& euler, const Vector3& scale)
{
	Transform transform;
	transform.set_position(position);
	transform.set_euler(euler[0], euler[1], euler[2]);
	transform.set_scale(scale);
	return transform;
}

} // namespace

TEST(Transform, StatementsSetTheirComponentsAndMaskBits)
{
	// The masks give one bit per component: position x, y, z are 1, 2, 4 (position_x with
	// position_z gives 5), Euler x, y, z are 8, 16, 32, and scale x, y, z are 64, 128, 256.
	// rotation sets all three angles, so it raises 56 even when only one angle is nonzero. A later
	// rotation replaces earlier Euler angles, while a later euler_x changes only x.
	const struct
	{
		const char* text;
		Vector3 position, euler, scale;
		unsigned mask;
	} cases[] = {
		{ "", { 0, 0, 0 }, { 0, 0, 0 }, { 1, 1, 1 }, 0 },
		{ "euler_y 180;", { 0, 0, 0 }, { 0, pi, 0 }, { 1, 1, 1 }, 16 },
		{ "position_x 1; position_z 3;", { 1, 0, 3 }, { 0, 0, 0 }, { 1, 1, 1 }, 5 },
		{ "position 1 2 3; scale 2; rotation 90 0 0 1;", { 1, 2, 3 }, { 0, 0, pi/2 }, { 2, 2, 2 }, 7|448|56 },
		{ "rotation 90 0 0 1;", { 0, 0, 0 }, { 0, 0, pi/2 }, { 1, 1, 1 }, 56 },
		{ "rotation 30 0 1 0;", { 0, 0, 0 }, { 0, pi/6, 0 }, { 1, 1, 1 }, 56 },
		{ "euler 10 20 30; rotation 90 1 0 0;", { 0, 0, 0 }, { pi/2, 0, 0 }, { 1, 1, 1 }, 56 },
		{ "rotation 90 0 0 1; euler_x 45;", { 0, 0, 0 }, { pi/4, 0, pi/2 }, { 1, 1, 1 }, 56 },
		{ "euler_z -90; euler_x 30;", { 0, 0, 0 }, { pi/6, 0, -pi/2 }, { 1, 1, 1 }, 40 },
		{ "scale 2;", { 0, 0, 0 }, { 0, 0, 0 }, { 2, 2, 2 }, 448 },
		{ "scale 1 2 3;", { 0, 0, 0 }, { 0, 0, 0 }, { 1, 2, 3 }, 448 },
		{ "scale_y 5;", { 0, 0, 0 }, { 0, 0, 0 }, { 1, 5, 1 }, 128 } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.text);
		const Transform transform = loaded(c.text);
		expect_near(transform.get_position(), c.position);
		expect_near(transform.get_euler(), c.euler);
		expect_near(transform.get_scale(), c.scale);
		EXPECT_EQ(transform.get_mask(), c.mask);
	}
}

TEST(Transform, LoadingAddsToWhatTheTransformHolds)
{
	// Every component starts nonzero, so a statement that reset the others would show.
	Transform transform = make(Vector3(1, 2, 3), Vector3(0.1f, 0.2f, 0.3f), Vector3(4, 5, 6));
	Transform::Loader loader(transform);
	load_text(loader, "position_y 7;");
	expect_near(transform.get_position(), Vector3(1, 7, 3));
	expect_near(transform.get_euler(), Vector3(0.1f, 0.2f, 0.3f));
	expect_near(transform.get_scale(), Vector3(4, 5, 6));
}

TEST(Transform, MatrixScalesThenRotatesAboutXYZThenTranslates)
{
	// A default transform gives exactly the identity, checked with zero tolerance.
	expect_near(Transform().to_matrix(), Matrix(), 0.0f);

	const Transform transform = make(Vector3(1, -2, 3), Vector3(0.3f, -0.5f, 1.2f), Vector3(2, 0.5f, 3));
	// Read right to left as applied to a column vector: scale first, then the x, y and z turns,
	// then the translation.
	const Matrix expected = Matrix::translation(Vector3(1, -2, 3))
		*Matrix::rotation(1.2f, Vector3(0, 0, 1))
		*Matrix::rotation(-0.5f, Vector3(0, 1, 0))
		*Matrix::rotation(0.3f, Vector3(1, 0, 0))
		*Matrix::scaling(Vector3(2, 0.5f, 3));
	expect_near(transform.to_matrix(), expected);

	// Both statements are in degrees; a rotation about y alone matches the same Euler y angle.
	expect_near(loaded("rotation 30 0 1 0;").to_matrix(), loaded("euler_y 30;").to_matrix());
}

TEST(Transform, FromMatrixInvertsToMatrix)
{
	// Every case keeps the y angle inside (−π/2, π/2) and the x and z angles inside (−π, π), so
	// the angles that come back can be compared directly with those put in.
	const Transform cases[] = {
		make(Vector3(1, 2, 3), Vector3(0, 0, 0), Vector3(1, 1, 1)),
		make(Vector3(-4, 0.5f, 9), Vector3(0.3f, -0.5f, 1.2f), Vector3(2, 0.5f, 3)),
		make(Vector3(0, 0, 0), Vector3(-3.0f, 1.5f, 3.1f), Vector3(0.01f, 10, 1)),
		make(Vector3(100, -100, 7), Vector3(2.5f, -1.4f, -2.9f), Vector3(1, 1, 1)) };
	for(const Transform& t: cases)
	{
		const Transform back = Transform::from_matrix(t.to_matrix());
		expect_near(back.get_position(), t.get_position(), 1e-5f);
		expect_near(back.get_euler(), t.get_euler(), 2e-5f);
		expect_near(back.get_scale(), t.get_scale(), 2e-5f);
		// from_matrix marks all nine components (511), whatever the source transform had set.
		EXPECT_EQ(back.get_mask(), 511u);
	}

	// Only position is set here (mask 7), yet the decomposed transform still reports all nine
	// bits.
	Transform partial;
	partial.set_position(Vector3(1, 1, 1));
	EXPECT_EQ(Transform::from_matrix(partial.to_matrix()).get_mask(), 511u);
}

TEST(Transform, FromMatrixReadsThePositionFromTheLastColumnAlone)
{
	// Every element but the translation is 7, so a position taken from anywhere but elements 12 to
	// 14 would show. In column-major order those elements are the last column.
	float values[16];
	for(float& v: values)
		v = 7.0f;
	values[12] = 1;
	values[13] = -2;
	values[14] = 3;
	expect_near(Transform::from_matrix(Matrix(values)).get_position(), Vector3(1, -2, 3), 0.0f);
}
