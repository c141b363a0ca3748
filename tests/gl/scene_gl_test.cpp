/*
 * Renders a SimpleScene through one renderer that has a camera and one that has none, and checks
 * which members were drawn and in what order by reading a log that each member appends itself to.
 * Every member is a unit sphere, either placed by a translation or left unplaced, so whether it is
 * culled depends only on its position. A member excluded from a renderer is expected to be skipped
 * by that renderer only.
 */
#include <algorithm>
#include <vector>

#include "gl/camera.h"
#include "gl/renderer.h"
#include "gl/simple_scene.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using GL::Matrix;

// A member with an optional placement and a unit sphere that logs its renders.
class LoggingRenderable: public GL::Renderable
{
private:
	// Shared by every member, so the vector must outlive them all; render appends the member's own
	// address.
	std::vector<const GL::Renderable*>& log;
	Matrix matrix;
	// When false, get_matrix returns null, and the test expects such a member to be drawn rather
	// than culled.
	bool placed;
	Vyn::Bounds::Sphere sphere;

public:
	LoggingRenderable(std::vector<const GL::Renderable*>& l, const Matrix::Vector3* position):
		log(l),
		placed(position)
	{
		if(position)
			matrix = Matrix::translation(*position);
		sphere.radius = 1.0f;
		sphere.empty = false;
	}

	const Matrix* get_matrix() const override { return placed ? &matrix : nullptr; }
	const Vyn::Bounds::Sphere* get_bounding_sphere() const override { return &sphere; }
	void render(GL::Renderer&, const GL::Tag& tag) const override
	{
		// Every render in this test is asked for under "shadow", so this checks that the scene
		// hands the caller's tag through to each member.
		EXPECT_EQ(tag, GL::Tag("shadow"));
		log.push_back(this);
	}
};

using SceneGLTest = Vyn::Test::GLTest;

} // namespace

TEST_F(SceneGLTest, RenderCullsByTheRenderersCameraAndSkipsExcludedMembers)
{
	std::vector<const GL::Renderable*> log;
	const Matrix::Vector3 in_view(0.0f, 0.0f, -5.0f);
	const Matrix::Vector3 above(0.0f, 100.0f, -5.0f);
	const Matrix::Vector3 behind(0.0f, 0.0f, 10.0f);
	// Index 0 is in view, 1 is far above, 2 is behind the camera, 3 is unplaced, and 4 is in view
	// but excluded below; the vector is not grown afterwards, so these addresses stay valid for
	// the log comparisons.
	std::vector<LoggingRenderable> members = {
		{ log, &in_view }, { log, &above }, { log, &behind }, { log, nullptr }, { log, &in_view } };
	GL::SimpleScene scene;
	for(LoggingRenderable& member: members)
		scene.add(member);
	// Without a camera the scene is expected to draw in ascending address order, so the sorted
	// addresses are the expected log.
	std::vector<const GL::Renderable*> by_address;
	for(const LoggingRenderable& member: members)
		by_address.push_back(&member);
	std::sort(by_address.begin(), by_address.end());

	GL::Camera camera;
	GL::Renderer with_camera(&camera);
	with_camera.exclude(members[4]);
	// Members 1 and 2 fall outside the view and 4 is excluded, which leaves 0 and 3.
	scene.render(with_camera, GL::Tag("shadow"));
	EXPECT_EQ(log, (std::vector<const GL::Renderable*>{ &members[0], &members[3] }));

	log.clear();
	GL::Renderer without_camera;
	// This renderer has no camera and no exclusions, so all five members are drawn, including the
	// one excluded by the other renderer.
	scene.render(without_camera, GL::Tag("shadow"));
	EXPECT_EQ(log, by_address);
}
