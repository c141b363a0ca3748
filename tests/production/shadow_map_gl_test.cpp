/*
 * Checks the uniforms that ShadowMap puts into its camera data, "camera_eye_matrix" and
 * "eye_camera_matrix". These matrices relate the camera of a "shadow" pass to the viewer given at
 * setup_frame, and every other pass sees the identity. RecordingMember sits in the scene and
 * stores, per tag, the matrices and the current camera at each draw, which lets the tests compare
 * them with the viewer's own matrices. TranslationProbe turns the translation of camera_eye_matrix
 * into the window's colour, so one program drawn in several passes shows that each pass gets its
 * own values. Each test must call setup_frame before rendering and finish_frame at the end.
 */
#include "production/shadow_map.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "gl/camera.h"
#include "gl/framebuffer.h"
#include "gl/glsl/module_program.h"
#include "gl/light.h"
#include "gl/mesh.h"
#include "gl/mesh_builder.h"
#include "gl/program.h"
#include "gl/renderer.h"
#include "gl/simple_scene.h"
#include "tests/gl/uniform_values.h"
#include "tests/production/shadow_gl_test.h"

namespace {

using ProductionTest::centre_colour;

namespace GL = Vyn::GL;

GL::Matrix matrix_of(const GL::ProgramData& data, const std::string& name)
{
	// Reads the 16 floats of the named uniform from the program data into a matrix.
	return GL::Matrix(GL::Testing::uniform_floats(data, name, 16).data());
}

void expect_matrix_near(const GL::Matrix& actual, const GL::Matrix& expected, float tolerance)
{
	for(unsigned i=0; i<16; ++i)
		EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

void expect_identity(const GL::Matrix& actual)
{
	// A tolerance of zero: the identity must be exact, with no rounding left from a product of two
	// inverse matrices.
	expect_matrix_near(actual, GL::Matrix(), 0.0f);
}

// What a member of the scene saw at its last draw of each tag.
struct Draw
{
	GL::Matrix camera_eye;
	GL::Matrix eye_camera;
	bool has_camera = false;
	GL::Matrix camera_placement;
	GL::Matrix camera_view;
};

struct RecordingMember: GL::Renderable
{
	const ShadowMap* shadow_map = nullptr;
	// Mutable because render is const; each draw under a tag overwrites the entry, so it holds
	// only the last draw.
	mutable std::map<GL::Tag, Draw> draws;
	unsigned setups = 0;
	unsigned finishes = 0;
	bool fail = false;

	void setup_frame(GL::Renderer&) override { ++setups; }
	void finish_frame() override { ++finishes; }

	void render(GL::Renderer& renderer, const GL::Tag& tag) const override
	{
		Draw& draw = draws[tag];
		draw.camera_eye = matrix_of(shadow_map->get_camera_data(), "camera_eye_matrix");
		draw.eye_camera = matrix_of(shadow_map->get_camera_data(), "eye_camera_matrix");
		// Stays false when the renderer has no current camera; the two camera matrices are then
		// left as they were.
		draw.has_camera = renderer.get_camera();
		if(draw.has_camera)
		{
			draw.camera_placement = renderer.get_camera()->get_matrix();
			draw.camera_view = renderer.get_camera()->get_view_matrix();
		}
		// Throws only after recording, so a failing draw is still seen in draws.
		if(fail)
			throw std::runtime_error("member failed");
	}
};

class ShadowMapTest: public Vyn::Test::GLTest
{
protected:
	GL::SimpleScene scene;
	GL::Light light;
	RecordingMember member;
	std::unique_ptr<ShadowMap> shadow_map;
	GL::Camera viewer;

	void SetUp() override
	{
		GLTest::SetUp();
		// Checked again afterwards because require_shadow_support may have skipped the test.
		if(!IsSkipped() && !HasFatalFailure())
			ProductionTest::require_shadow_support();
		if(IsSkipped() || HasFatalFailure())
			return;
		// w is 0, so in homogeneous terms the light is a direction rather than a point.
		light.set_position({ 1, 2, 3, 0 });
		shadow_map = std::make_unique<ShadowMap>(64, scene, light);
		shadow_map->set_target({ 0, 10, 0 }, 20);
		member.shadow_map = shadow_map.get();
		scene.add(member);
		viewer.set_position({ 3, 4, 30 });
		viewer.look_at({ 0, 0, 0 });
	}

	const Draw& draw_of(const GL::Tag& tag)
	{
		const auto found = member.draws.find(tag);
		if(found==member.draws.end())
			throw std::logic_error("not drawn");
		// Throwing when the tag was never drawn stops a test from reading a default Draw as if it
		// were a result.
		return found->second;
	}
};

TEST_F(ShadowMapTest, TheShadowPassRelatesTheShadowCameraToTheViewer)
{
	GL::Renderer renderer(&viewer);
	// setup_frame itself draws the scene under the "shadow" tag, which is why draw_of("shadow") is
	// found without any render call.
	shadow_map->setup_frame(renderer);
	EXPECT_EQ(member.setups, 1u);

	const Draw& shadow = draw_of("shadow");
	ASSERT_TRUE(shadow.has_camera);
	expect_matrix_near(shadow.camera_eye, viewer.get_view_matrix()*shadow.camera_placement, 1e-5f);
	expect_matrix_near(shadow.eye_camera, shadow.camera_view*viewer.get_matrix(), 1e-5f);
	// The two matrices are inverses of each other, so their product must come out as the identity.
	expect_matrix_near(shadow.camera_eye*shadow.eye_camera, GL::Matrix(), 1e-5f);
	// The light looks elsewhere than the viewer: the matrices are no identity.
	EXPECT_GT(std::abs(shadow.camera_eye[12])+std::abs(shadow.camera_eye[13])+std::abs(shadow.camera_eye[14]), 1.0f);

	// Other passes, enabled for the effect or not, see the identity.
	for(const char* tag: { "", "other" })
	{
		SCOPED_TRACE(tag);
		shadow_map->render(renderer, tag);
		expect_identity(draw_of(tag).camera_eye);
		expect_identity(draw_of(tag).eye_camera);
	}

	shadow_map->finish_frame();
	EXPECT_EQ(member.finishes, 1u);
}

TEST_F(ShadowMapTest, APassTaggedShadowThroughTheViewerGivesTheIdentity)
{
	GL::Renderer renderer(&viewer);
	shadow_map->setup_frame(renderer);
	shadow_map->render(renderer, "shadow");
	// The current camera is the viewer itself, so viewer view times viewer placement cancels out
	// to the identity.
	expect_matrix_near(draw_of("shadow").camera_eye, GL::Matrix(), 1e-5f);
	expect_matrix_near(draw_of("shadow").eye_camera, GL::Matrix(), 1e-5f);
	shadow_map->finish_frame();
}

TEST_F(ShadowMapTest, WithoutAViewerOrACurrentCameraBothAreTheIdentity)
{
	{
		SCOPED_TRACE("no viewing camera");
		GL::Renderer renderer;
		shadow_map->setup_frame(renderer);
		// The shadow pass still has a camera of its own; only the viewer is missing.
		ASSERT_TRUE(draw_of("shadow").has_camera);
		expect_identity(draw_of("shadow").camera_eye);
		expect_identity(draw_of("shadow").eye_camera);
		shadow_map->finish_frame();
	}
	{
		SCOPED_TRACE("no current camera");
		GL::Renderer viewing(&viewer);
		shadow_map->setup_frame(viewing);
		GL::Renderer renderer;
		shadow_map->render(renderer, "shadow");
		EXPECT_FALSE(draw_of("shadow").has_camera);
		expect_identity(draw_of("shadow").camera_eye);
		expect_identity(draw_of("shadow").eye_camera);
		shadow_map->finish_frame();
	}
}

TEST_F(ShadowMapTest, AFailingSceneLeavesNoStatePushed)
{
	GL::Renderer renderer(&viewer);
	member.fail = true;
	EXPECT_THROW(shadow_map->render(renderer, "shadow"), std::runtime_error);
	// end() must run without throwing, which shows that the exception did not leave the renderer
	// with a state still pushed.
	EXPECT_NO_THROW(renderer.end());
}

// Draws the whole window in one program that shows the translation of "camera_eye_matrix" as colour.
class TranslationProbe: public GL::Renderable
{
private:
	GL::Mesh mesh{GL::VERTEX2};
	// Column 3 of the matrix is its translation, written out as RGB and clamped to the range 0 to
	// 1 by the colour output.
	GL::ModuleProgram program{
		"import vyn_interface;\n"
		"uniform mat4 camera_eye_matrix;\n"
		"#pragma VYN stage(vertex)\n"
		"void main() { gl_Position = vec4(vertex.xy, 0.0, 1.0); }\n"
		"#pragma VYN stage(fragment)\n"
		"void main() { frag_color = vec4(camera_eye_matrix[3].xyz, 1.0); }\n"};

public:
	TranslationProbe()
	{
		GL::MeshBuilder builder(mesh);
		builder.begin(GL::TRIANGLE_STRIP);
		builder.vertex(-1, 1);
		builder.vertex(-1, -1);
		builder.vertex(1, 1);
		builder.vertex(1, -1);
		builder.end();
	}

	void render(GL::Renderer& renderer, const GL::Tag&) const override
	{
		// The push and pop around the draw keep this program from leaking into the state of other
		// members.
		renderer.push_state();
		renderer.set_shader_program(&program);
		mesh.draw(renderer);
		renderer.pop_state();
	}
};


TEST_F(ShadowMapTest, EveryPassDrawnWithTheSameProgramGetsItsOwnMatrices)
{
	TranslationProbe probe;
	scene.add(probe);
	// Both look along -z, so camera_eye_matrix only translates by the difference.
	GL::Camera straight;
	straight.set_position({ 0, 0, 5 });
	GL::Camera current;
	current.set_position({ 0.5f, 0.25f, 5.75f });

	GL::Renderer viewing(&straight);
	shadow_map->setup_frame(viewing);
	GL::Renderer renderer(&current);
	// The current camera minus the straight camera is (0.5, 0.25, 0.75); times 255 that gives
	// 127.5, 63.75 and 191.25, read back as about 128, 64 and 191.
	const std::array<int, 3> shifted = { 128, 64, 191 };
	const std::array<int, 3> identity = { 0, 0, 0 };
	// Passes under "shadow" alternate with other tags to show that the identity of one pass does
	// not carry over into the next, or the other way round.
	for(const char* tag: { "shadow", "", "shadow", "other", "shadow" })
	{
		SCOPED_TRACE(tag);
		GL::Framebuffer::system().clear(GL_COLOR_BUFFER_BIT);
		shadow_map->render(renderer, tag);
		const std::array<int, 3> colour = centre_colour();
		const std::array<int, 3>& expected = (std::string(tag)=="shadow" ? shifted : identity);
		for(unsigned i=0; i<3; ++i)
			EXPECT_NEAR(colour[i], expected[i], 1) << "component " << i;
	}
	shadow_map->finish_frame();
	scene.remove(probe);
	// Leaves no program or mesh bound by the probe once the test is done.
	GL::Program::unbind();
	GL::Mesh::unbind();
}

} // namespace
