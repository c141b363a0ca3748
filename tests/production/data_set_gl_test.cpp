// The production's data set drawn on the harness's context.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "demoscene/resources.h"
#include "gl/binding_guard.h"
#include "gl/camera.h"
#include "gl/depth_test.h"
#include "gl/object.h"
#include "gl/object_instance.h"
#include "gl/render_target.h"
#include "gl/renderer.h"
#include "tests/demoscene/resources_fixture.h"
#include "tests/production/shadow_gl_test.h"

namespace {

namespace GL = Vyn::GL;

constexpr unsigned width = 320;
constexpr unsigned height = 180;

// Demo resources in a scratch directory; the test gives them the production's data set.
using DataSetDrawTest = DemoSceneTest::ResourcesTest;

// The eye distance at each pixel of the bound framebuffer, from its depth and the camera's projection.
std::vector<float> eye_distances(const GL::Camera& camera)
{
	std::vector<float> depth(width*height);
	glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
	const GL::Matrix& projection = camera.get_projection_matrix();
	std::vector<float> distances;
	for(float d: depth)
		distances.push_back(projection[14]/(2*d-1+projection[10]));
	return distances;
}

/* Ambient occlusion reads the depth that all the passes leave.  Were the
mist a surface of its own there, the moor rising through it would make a
crease, which shows as a thin dark line across the ground. */
TEST_F(DataSetDrawTest, TheGroundMistLeavesTheDepthOfTheMoor)
{
	ProductionTest::require_shadow_support();
	if(IsSkipped())
		return;
	std::filesystem::create_directory_symlink(std::string(VYN_TEST_DATA_DIR)+"/../../../data", root/"data");
	resources = std::make_unique<Vyn::DemoScene::Resources>("missing.pack");
	GL::RenderTarget target(width, height, (GL::RENDER_COLOR, GL::RENDER_DEPTH));
	GL::ObjectInstance moor(resources->get<GL::Object>("moor.object"));
	GL::ObjectInstance mist(resources->get<GL::Object>("mist.object"));
	GL::BindingGuard<GL::Framebuffer> bind(&target.get_framebuffer());
	GL::DepthTest::lequal().bind();
	for(const char* name: { "overview.camera", "heath.camera", "cottage.camera", "quilby.camera", "stones.camera",
		"high.camera" })
	{
		SCOPED_TRACE(name);
		const GL::Camera& camera = resources->get<GL::Camera>(name);
		target.get_framebuffer().clear(GL_DEPTH_BUFFER_BIT);
		GL::Renderer renderer(&camera);
		renderer.render(moor, GL::Tag());
		const std::vector<float> ground = eye_distances(camera);
		renderer.render(mist, GL::Tag("mist"));
		const std::vector<float> misted = eye_distances(camera);

		unsigned moved = 0;
		unsigned covered = 0;
		for(unsigned i=0; i<ground.size(); ++i)
		{
			covered += (ground[i]<camera.get_far_clip()*0.99f);
			moved += (std::abs(misted[i]-ground[i])>ground[i]*0.005f);
		}
		EXPECT_GT(covered, width*height/10);
		EXPECT_EQ(moved, 0u) << "of " << covered << " pixels of ground";
	}
	GL::DepthTest::unbind();
}

} // namespace
