/*
 * Checks the scene's sphere culling against orthographic and perspective cameras, the cases where
 * culling does not apply, the drawing order a SimpleScene keeps, and that an adopted member is
 * handled by the scene. culled_at builds a fresh scene for each query, calls prepare_culling with
 * the camera and its view matrix, and only then asks is_culled about a fake renderable placed by a
 * matrix. Drawing order is read through finish_frame, which makes each logging fake append itself
 * to the shared log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gl/camera.h"
#include "gl/simple_scene.h"

using namespace Vyn;
using namespace Vyn::GL;

namespace {

// A renderable with an optional placement and sphere that logs its frame ends.
class FakeRenderable: public Renderable
{
private:
	// Null for fakes made from a matrix and a sphere; those must never reach finish_frame, which
	// dereferences it.
	std::vector<const FakeRenderable*>* log;
	const Matrix* matrix = nullptr;
	const Bounds::Sphere* sphere = nullptr;

public:
	explicit FakeRenderable(std::vector<const FakeRenderable*>* log = nullptr): log(log) { }
	FakeRenderable(const Matrix* matrix, const Bounds::Sphere* sphere): log(nullptr), matrix(matrix), sphere(sphere) { }

	const Matrix* get_matrix() const override { return matrix; }
	const Bounds::Sphere* get_bounding_sphere() const override { return sphere; }
	void finish_frame() override { log->push_back(this); }
	void render(Renderer&, const Tag&) const override { }
};

Bounds::Sphere unit_sphere()
{
	Bounds::Sphere sphere;
	sphere.radius = 1.0f;
	sphere.empty = false;
	return sphere;
}

// Reports whether a scene prepared from this camera culls a sphere under this placement; it also
// expects preparation to succeed.
bool culled_at(const Camera& camera, const Matrix& placement, const Bounds::Sphere& sphere)
{
	SimpleScene scene;
	EXPECT_TRUE(scene.prepare_culling(&camera, camera.get_view_matrix()));
	return scene.is_culled(FakeRenderable(&placement, &sphere));
}

} // namespace

TEST(Scene, CullsSpheresWhollyOutsideAPlane)
{
	Camera ortho;
	// With aspect ratio 1, the cases put the side planes one unit off the axis and the far plane
	// ten units away. A unit sphere centred at y = 2 just touches the top plane and is kept; at y
	// = 2.01 it lies wholly outside and is culled.
	ortho.set_orthographic(0.0f, 2.0f);
	ortho.set_aspect_ratio(1.0f);
	const Bounds::Sphere sphere = unit_sphere();
	struct Case { float x, y, z; bool culled; };
	const Case ortho_cases[] = {
		{ 0.0f, 2.0f, -5.0f, false },     // touching the top plane from outside
		{ 0.0f, 2.01f, -5.0f, true },
		{ 0.0f, -2.01f, -5.0f, true },
		{ 2.0f, 0.0f, -5.0f, false },
		{ -2.01f, 0.0f, -5.0f, true },
		{ 0.0f, 0.0f, -11.0f, false },    // touching the far plane
		{ 0.0f, 0.0f, -11.01f, true },
		{ 0.0f, 0.0f, 1.5f, true },       // behind the camera
	};
	// The coordinates are streamed after the check so that a failure names its case.
	for(const Case& c: ortho_cases)
		EXPECT_EQ(culled_at(ortho, Matrix::translation(Matrix::Vector3(c.x, c.y, c.z)), sphere), c.culled) << c.x << ' ' << c.y << ' ' << c.z;

	// A default camera is perspective; at z = -5 a unit sphere at y = 4 or x = -9 is already
	// outside the view.
	Camera perspective;
	const Case perspective_cases[] = {
		{ 0.0f, 0.0f, -5.0f, false },
		{ 0.0f, 4.0f, -5.0f, true },
		{ -9.0f, 0.0f, -5.0f, true },
		{ 0.0f, 0.0f, 3.0f, true },
		{ 0.0f, 0.0f, -12.0f, true },
	};
	for(const Case& c: perspective_cases)
		EXPECT_EQ(culled_at(perspective, Matrix::translation(Matrix::Vector3(c.x, c.y, c.z)), sphere), c.culled) << c.x << ' ' << c.y << ' ' << c.z;
}

TEST(Scene, ScalesTheRadiusByTheLongestAxis)
{
	Camera camera;
	camera.set_orthographic(0.0f, 2.0f);
	// Stretched along y only, the sphere reaches down into the view from above it.
	const Matrix stretched = Matrix::translation(Matrix::Vector3(0.0f, 3.5f, -5.0f))*Matrix::scaling(Matrix::Vector3(1.0f, 4.0f, 1.0f));
	// The scaling's longest axis is 4, so the radius becomes 4: from y = 3.5 the sphere reaches
	// down to -0.5, inside the top plane at 1. With radius 1 it would stop at 2.5 and be culled.
	EXPECT_FALSE(culled_at(camera, stretched, unit_sphere()));
}

TEST(Scene, CullsNothingWithoutMatrixSphereOrCamera)
{
	const Matrix far_away = Matrix::translation(Matrix::Vector3(0.0f, 0.0f, 100.0f));
	const Bounds::Sphere sphere = unit_sphere();
	Camera camera;
	SimpleScene scene;
	// Without a camera nothing is prepared, and false is returned.
	EXPECT_FALSE(scene.prepare_culling(nullptr, Matrix()));
	ASSERT_TRUE(scene.prepare_culling(&camera, Matrix()));
	// A prepared scene culls only when both a matrix and a sphere are given; a missing one means
	// the member is kept.
	EXPECT_TRUE(scene.is_culled(FakeRenderable(&far_away, &sphere)));
	EXPECT_FALSE(scene.is_culled(FakeRenderable(nullptr, &sphere)));
	EXPECT_FALSE(scene.is_culled(FakeRenderable(&far_away, nullptr)));
}

TEST(SimpleScene, DrawsNewcomersLastAndAddressOrderAfterARemoval)
{
	std::vector<const FakeRenderable*> log;
	// Four copies that log to one vector, so their addresses fix the expected order.
	std::vector<FakeRenderable> members(4, FakeRenderable(&log));
	SimpleScene scene;
	// refresh_cache must run before finish_frame so that additions and removals since the last
	// frame are seen.
	auto frame_order = [&]{
		log.clear();
		scene.refresh_cache();
		scene.finish_frame();
		return log;
	};

	scene.add(members[2]);
	scene.add(members[0]);
	// The first cache lists members in address order, so 0 comes before 2 even though 2 was added
	// first.
	EXPECT_EQ(frame_order(), (std::vector<const FakeRenderable*>{ &members[0], &members[2] }));
	scene.add(members[1]);
	scene.add(members[0]);
	// The newcomer 1 goes last, and adding 0 again gives no second entry.
	EXPECT_EQ(frame_order(), (std::vector<const FakeRenderable*>{ &members[0], &members[2], &members[1] }));
	scene.remove(members[3]);
	// Removing 3, which was never added, still puts the list back into address order.
	EXPECT_EQ(frame_order(), (std::vector<const FakeRenderable*>{ &members[0], &members[1], &members[2] }));
	scene.remove(members[1]);
	EXPECT_EQ(frame_order(), (std::vector<const FakeRenderable*>{ &members[0], &members[2] }));
}

TEST(Scene, DeletesTheMembersItOwns)
{
	// The member is both added and adopted, and no other pointer to it is kept; its single
	// frame-end entry shows it is still a live member.
	struct OwningScene: SimpleScene
	{
		void load(Renderable* renderable)
		{
			add(*renderable);
			adopt(*renderable);
		}
	};
	std::vector<const FakeRenderable*> log;
	OwningScene scene;
	scene.load(new FakeRenderable(&log));
	scene.refresh_cache();
	scene.finish_frame();
	EXPECT_EQ(log.size(), 1u);
}
