/*
 * Checks Camera's defaults, its projection and view setters, project and unproject, and its text
 * Loader. Each refused setter must throw std::invalid_argument whose message names the refusing
 * function, and it must leave every field and all three matrices bit-identical. The helpers in the
 * anonymous namespace compare vectors and matrices element by element and capture exception
 * messages. They also check that a placement matrix is orthonormal and that the view matrix is its
 * inverse. The tests only read state through getters, so each one builds its own Camera and needs
 * no shared setup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>

#include "animation/load_text.h"
#include "datafile/exceptions.h"
#include "gl/camera.h"

namespace {

using Vyn::GL::Camera;
using Vyn::GL::Matrix;
using Vyn::GL::Testing::load_error;
using Vyn::GL::Testing::load_text;
using Vector3 = Camera::Vector3;
using Vector4 = Camera::Vector4;

// Float π for comparing angles that the Loader reads in degrees: "field_of_view 90" must come back
// as pi/2 radians.
const float pi = 3.14159265358979f;

// Compares the three components separately, so a failure names the component; expect_same passes a
// tolerance of 0 to demand exact equality without a float EXPECT_EQ overload.
void expect_near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-6f)
{
	for(unsigned i=0; i<3; ++i)
		EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

// Walks all 16 elements in the order of Matrix's operator[], so "element e" in a failure is that
// flat index.
void expect_near(const Matrix& actual, const Matrix& expected, float tolerance = 1e-6f)
{
	for(unsigned e=0; e<16; ++e)
		EXPECT_NEAR(actual[e], expected[e], tolerance) << "element " << e;
}

// Exact comparison, for matrices both sides build with the same float expressions; any rounding
// difference means the camera computed them differently.
void expect_equal(const Matrix& actual, const Matrix& expected)
{
	for(unsigned e=0; e<16; ++e)
		EXPECT_EQ(actual[e], expected[e]) << "element " << e;
}

// Every field and both matrices equal.
void expect_same(const Camera& actual, const Camera& expected)
{
	// Exact equality throughout: a refused change must restore or keep the previous state to the
	// last bit, not just approximately.
	EXPECT_EQ(actual.get_field_of_view(), expected.get_field_of_view());
	EXPECT_EQ(actual.get_ortho_height(), expected.get_ortho_height());
	EXPECT_EQ(actual.get_aspect_ratio(), expected.get_aspect_ratio());
	EXPECT_EQ(actual.get_near_clip(), expected.get_near_clip());
	EXPECT_EQ(actual.get_far_clip(), expected.get_far_clip());
	EXPECT_EQ(actual.get_frustum_offset()[0], expected.get_frustum_offset()[0]);
	EXPECT_EQ(actual.get_frustum_offset()[1], expected.get_frustum_offset()[1]);
	EXPECT_EQ(actual.get_frustum_rotation(), expected.get_frustum_rotation());
	expect_near(actual.get_position(), expected.get_position(), 0.0f);
	expect_near(actual.get_look_direction(), expected.get_look_direction(), 0.0f);
	expect_near(actual.get_up_direction(), expected.get_up_direction(), 0.0f);
	expect_equal(actual.get_matrix(), expected.get_matrix());
	expect_equal(actual.get_view_matrix(), expected.get_view_matrix());
	expect_equal(actual.get_projection_matrix(), expected.get_projection_matrix());
}

// Returns what() of a std::invalid_argument thrown by f, or "nothing thrown" if f returns. Other
// exception types are not caught and fail the calling test.
std::string invalid_argument_message(const std::function<void()>& f)
{
	try
	{
		f();
	}
	catch(const std::invalid_argument& e)
	{
		return e.what();
	}
	return "nothing thrown";
}

// A finite, orthonormal placement whose view matrix is its inverse.
void expect_sound_view(const Camera& camera)
{
	// The placement's first three columns, read as m[4*a..4*a+2] as the failure message labels
	// them, are the camera's axes.
	const Matrix& m = camera.get_matrix();
	for(unsigned e=0; e<16; ++e)
	{
		// ASSERT leaves the helper at the first non-finite element, so the dot products below
		// never run on NaN or infinity.
		ASSERT_TRUE(std::isfinite(m[e])) << "placement element " << e;
		ASSERT_TRUE(std::isfinite(camera.get_view_matrix()[e])) << "view element " << e;
	}
	// Dot product of each pair of axis columns: 1 for a column with itself (unit length), 0 for
	// two different ones (perpendicular).
	for(unsigned a=0; a<3; ++a)
		for(unsigned b=0; b<3; ++b)
		{
			float dot = m[4*a]*m[4*b]+m[4*a+1]*m[4*b+1]+m[4*a+2]*m[4*b+2];
			EXPECT_NEAR(dot, a==b ? 1.0f : 0.0f, 1e-6f) << "columns " << a << ", " << b;
		}
	// A default Matrix is the identity, so view × placement ≈ identity shows that the view matrix
	// inverts the placement.
	expect_near(camera.get_view_matrix()*m, Matrix());
}

} // namespace

TEST(Camera, Defaults)
{
	Camera camera;
	EXPECT_EQ(camera.get_field_of_view(), 0.7853982f);
	EXPECT_EQ(camera.get_ortho_height(), 0.0f);
	EXPECT_EQ(camera.get_aspect_ratio(), 1.3333334f);
	EXPECT_EQ(camera.get_near_clip(), 0.1f);
	EXPECT_EQ(camera.get_far_clip(), 10.0f);
	expect_equal(camera.get_matrix(), Matrix());
	expect_equal(camera.get_view_matrix(), Matrix());

	// h is half the near window's height, tan(fov/2)·near, and w scales it by the aspect ratio;
	// the exact comparison needs the camera to produce the same floats for these bounds.
	float h = std::tan(0.7853982f/2)*0.1f;
	float w = h*1.3333334f;
	expect_equal(camera.get_projection_matrix(), Matrix::frustum(-w, w, -h, h, 0.1f, 10.0f));
}

// Each case names a change that is refused and the function name its message must carry. Depth,
// height and aspect failures come from the matrix builders, yet the state check below still
// requires the old values to survive the throw.
TEST(Camera, RefusedProjectionChangesNothing)
{
	const struct
	{
		const char* name;
		std::function<void(Camera&)> change;
		const char* message;
	} cases[] = {
		{ "near 0", [](Camera& c){ c.set_depth_clip(0, 10); }, "Matrix::frustum" },
		{ "near = far", [](Camera& c){ c.set_depth_clip(5, 5); }, "Matrix::frustum" },
		{ "height 0", [](Camera& c){ c.set_orthographic(4, 0); }, "Matrix::ortho" },
		{ "orthographic without height", [](Camera& c){ c.set_field_of_view(0); }, "Matrix::ortho" },
		{ "aspect 0", [](Camera& c){ c.set_aspect_ratio(0); }, "Matrix::frustum" },
		{ "negative field of view", [](Camera& c){ c.set_field_of_view(-0.7f); }, "Camera::set_field_of_view" },
		{ "field of view of π", [](Camera& c){ c.set_field_of_view(std::numbers::pi_v<float>); }, "Camera::set_field_of_view" },
		{ "infinite field of view", [](Camera& c){ c.set_field_of_view(INFINITY); }, "Camera::set_field_of_view" },
		{ "NaN field of view", [](Camera& c){ c.set_field_of_view(NAN); }, "Camera::set_field_of_view" } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.name);
		Camera camera;
		// A nonzero frustum offset makes the state differ from a fresh Camera, so falling back to
		// defaults on failure would also fail expect_same.
		camera.set_frustum_offset(0.5f, 0);
		const Camera before = camera;
		EXPECT_EQ(invalid_argument_message([&]{ c.change(camera); }), c.message);
		expect_same(camera, before);

		// Later changes, such as a resize, still work.
		camera.set_aspect_ratio(2);
		EXPECT_EQ(camera.get_aspect_ratio(), 2.0f);
		EXPECT_NE(camera.get_projection_matrix()[0], before.get_projection_matrix()[0]);
	}
}

TEST(Camera, FieldOfViewJustBelowHalfATurnIsAPerspective)
{
	Camera camera;
	// The largest float below π is still accepted. Element 11 of a perspective projection is −1,
	// and every element must be finite.
	camera.set_field_of_view(std::nextafter(std::numbers::pi_v<float>, 0.0f));
	for(unsigned e=0; e<16; ++e)
		EXPECT_TRUE(std::isfinite(camera.get_projection_matrix()[e])) << "element " << e;
	EXPECT_EQ(camera.get_projection_matrix()[11], -1.0f);
}

TEST(Camera, OrthographicKeepsTheAspectRatioWithoutWidth)
{
	Camera camera;
	// Width 0 keeps the default aspect ratio. Height 2 makes y run from −1 to 1, and the
	// half-width is 1·4/3, so the point (4/3, 1) maps to (1, 1). The expected depth is taken from
	// the axis point at the same z, because orthographic depth ignores x and y.
	camera.set_orthographic(0, 2);
	EXPECT_EQ(camera.get_field_of_view(), 0.0f);
	EXPECT_EQ(camera.get_aspect_ratio(), 1.3333334f);
	expect_near(camera.project(Vector3(4.0f/3, 1, -5)), Vector3(1, 1, camera.project(Vector3(0, 0, -5))[2]));
	expect_near(camera.project(Vector3(0, -1, -1)), Vector3(0, -1, camera.project(Vector3(0, 0, -1))[2]));

	camera.set_orthographic(8, 2);
	// A nonzero width sets the aspect to width/height: 8/2 = 4.
	EXPECT_EQ(camera.get_aspect_ratio(), 4.0f);
}

TEST(Camera, FrustumOffsetShiftsTheWindow)
{
	Camera camera;
	// An offset of (1, 0) shifts the window by one half-width: from [−w, w] to [0, 2w] with w =
	// h·4/3, leaving y untouched.
	camera.set_frustum_offset(1, 0);
	float h = std::tan(0.7853982f/2)*0.1f;
	expect_near(camera.get_projection_matrix(), Matrix::frustum(0, 2*h*1.3333334f, -h, h, 0.1f, 10.0f));
}

TEST(Camera, PointsOnTheLineOfSightProjectToTheCentre)
{
	Camera camera;
	camera.set_position(Vector3(1, 2, 3));
	// From (1,2,3) toward (4,6,3) the difference is (3,4,0), of length 5, which normalises to
	// (0.6, 0.8, 0).
	camera.look_at(Vector3(4, 6, 3));
	expect_near(camera.get_look_direction(), Vector3(0.6f, 0.8f, 0));
	// Distances from just past the default near clip (0.1) to just inside far (10) must stay in
	// the depth range (−1, 1) and round-trip through unproject.
	for(float distance: { 0.2f, 1.0f, 9.0f })
	{
		SCOPED_TRACE(distance);
		Vector3 point(1+0.6f*distance, 2+0.8f*distance, 3);
		Vector3 projected = camera.project(point);
		EXPECT_NEAR(projected[0], 0.0f, 1e-5f);
		EXPECT_NEAR(projected[1], 0.0f, 1e-5f);
		EXPECT_GT(projected[2], -1.0f);
		EXPECT_LT(projected[2], 1.0f);
		expect_near(camera.unproject(projected), point, 1e-4f);
	}
	// w = 0 gives a direction: the camera's own −z for the centre of the screen.
	Vector4 direction = camera.unproject(Vector4(0, 0, 0.5f, 0));
	// y·0.6 = x·0.8 means the direction is parallel to (0.6, 0.8) in x and y, and x > 0 keeps it
	// pointing forward rather than back.
	EXPECT_NEAR(direction[1]*0.6f, direction[0]*0.8f, 1e-5f);
	EXPECT_GT(direction[0], 0.0f);
}

TEST(Camera, PlacementMatrixRoundTrip)
{
	// Translation times rotation puts the camera at (3, −2, 7). The inverse is compared at 1e-5
	// because inversion adds rounding.
	Matrix placement = Matrix::translation(Vector3(3, -2, 7))*Matrix::rotation(0.7f, Vector3(1, 2, 3));
	Camera camera;
	camera.set_matrix(placement);
	expect_near(camera.get_matrix(), placement);
	expect_near(camera.get_view_matrix(), placement.inverse(), 1e-5f);
	expect_near(camera.get_position(), Vector3(3, -2, 7));
}

// The lengths squared, 25, 1e-60 and about 1.8e77, fall inside, below and above float range, so
// normalisation must survive underflow and overflow of a sum of squares.
TEST(Camera, DirectionsAreNormalised)
{
	const struct
	{
		Vector3 given, stored;
	} cases[] = {
		{ { 0, 0, -5 }, { 0, 0, -1 } },
		{ { 1e-30f, 0, 0 }, { 1, 0, 0 } },
		{ { 3e38f, 0, -3e38f }, { 0.70710678f, 0, -0.70710678f } } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.given[0]);
		Camera camera;
		camera.set_look_direction(c.given);
		expect_near(camera.get_look_direction(), c.stored);
		expect_sound_view(camera);
	}
}

TEST(Camera, LookingAlongTheUpDirectionTakesAnotherUp)
{
	Camera camera;
	// Looking straight down is parallel to the default up (0,1,0). The stored up direction stays
	// unchanged, and only the placement uses a substitute.
	camera.set_look_direction(Vector3(0, -3, 0));
	expect_sound_view(camera);
	expect_near(camera.get_up_direction(), Vector3(0, 1, 0));
	// Up along x, the axis the look direction is shortest in.
	const Matrix& m = camera.get_matrix();
	expect_near(Vector3(m[4], m[5], m[6]), Vector3(1, 0, 0));
	// The third column, the camera's +z, is world +y, opposite the downward look.
	expect_near(Vector3(m[8], m[9], m[10]), Vector3(0, 1, 0));

	// The stored up direction serves again once it is not parallel.
	camera.set_look_direction(Vector3(0, 0, -1));
	expect_near(camera.get_matrix(), Matrix());

	// Up (0,0,2) is parallel (opposite) to the look (0,0,−1), exercising the fallback again with a
	// non-unit up.
	camera.set_up_direction(Vector3(0, 0, 2));
	expect_sound_view(camera);
}

TEST(Camera, RefusedViewChangesNothing)
{
	const struct
	{
		const char* name;
		std::function<void(Camera&)> change;
		const char* message;
	} cases[] = {
		{ "look at the eye", [](Camera& c){ c.look_at(Vector3(1, 2, 3)); }, "Camera::look_at" },
		{ "zero look", [](Camera& c){ c.set_look_direction(Vector3(0, 0, 0)); }, "Camera::set_look_direction" },
		{ "infinite look", [](Camera& c){ c.set_look_direction(Vector3(INFINITY, 0, 0)); }, "Camera::set_look_direction" },
		{ "NaN up", [](Camera& c){ c.set_up_direction(Vector3(NAN, 1, 0)); }, "Camera::set_up_direction" },
		{ "zero up", [](Camera& c){ c.set_up_direction(Vector3(0, 0, 0)); }, "Camera::set_up_direction" },
		{ "zero matrix", [](Camera& c){ c.set_matrix(Matrix::scaling(Vector3(0, 0, 0))); }, "Camera::set_from_matrix" } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.name);
		Camera camera;
		camera.set_position(Vector3(1, 2, 3));
		camera.look_at(Vector3(1, 0, 0));
		const Camera before = camera;
		EXPECT_EQ(invalid_argument_message([&]{ c.change(camera); }), c.message);
		expect_same(camera, before);
	}
}

TEST(Camera, LoaderStatements)
{
	Camera camera;
	Camera::Loader loader(camera);
	// Statements apply in order, so look_at uses the position set just before it: (0,3,1) −
	// (0,0,5) = (0,3,−4), of length 5, giving (0, 0.6, −0.8). Up (0,0,2) is stored normalised.
	load_text(loader, "field_of_view 90; depth_clip 1 100; aspect_ratio 2;"
		" position 0 0 5; look_at 0 3 1; up_direction 0 0 2;");
	EXPECT_FLOAT_EQ(camera.get_field_of_view(), pi/2);
	EXPECT_EQ(camera.get_near_clip(), 1.0f);
	EXPECT_EQ(camera.get_far_clip(), 100.0f);
	EXPECT_EQ(camera.get_aspect_ratio(), 2.0f);
	expect_near(camera.get_position(), Vector3(0, 0, 5));
	expect_near(camera.get_look_direction(), Vector3(0, 0.6f, -0.8f));
	expect_near(camera.get_up_direction(), Vector3(0, 0, 1));

	// A second load on the same loader keeps the earlier state. orthographic 6 3 gives height 3
	// and aspect 6/3 = 2.
	load_text(loader, "orthographic 6 3; look_direction 1 0 0;");
	EXPECT_EQ(camera.get_field_of_view(), 0.0f);
	EXPECT_EQ(camera.get_ortho_height(), 3.0f);
	EXPECT_EQ(camera.get_aspect_ratio(), 2.0f);
	expect_near(camera.get_look_direction(), Vector3(1, 0, 0));
}

TEST(Camera, LoaderReportsRefusedStatementsWhereTheyStand)
{
	Camera camera;
	Camera::Loader loader(camera);
	std::string message = load_error(loader, "aspect_ratio 2;\ndepth_clip 0 10;");
	EXPECT_NE(message.find("test:2:"), std::string::npos) << message;
	EXPECT_NE(message.find("Matrix::frustum"), std::string::npos) << message;
	EXPECT_EQ(camera.get_near_clip(), 0.1f);
	EXPECT_EQ(camera.get_aspect_ratio(), 2.0f);
}

// The refusal names the statement's line; a number of more digits than a
// long double holds reads as infinity.
TEST(Camera, LoaderRefusesAFieldOfViewThatIsNoAngle)
{
	// Negative, beyond float range, exactly half a turn, and a number with 5000 digits.
	const std::string values[] = { "-40.0", "1e39", "180.0", std::string(5000, '9')+".0" };
	for(const std::string& value: values)
	{
		// Only the first 10 characters go to the trace, so the long value does not flood the
		// output.
		SCOPED_TRACE(value.substr(0, 10));
		Camera camera;
		Camera::Loader loader(camera);
		std::string message = load_error(loader, "aspect_ratio 2;\nfield_of_view "+value+";");
		EXPECT_NE(message.find("test:2:"), std::string::npos) << message;
		EXPECT_NE(message.find("Camera::set_field_of_view"), std::string::npos) << message;
		EXPECT_EQ(camera.get_field_of_view(), 0.7853982f);
	}
}
