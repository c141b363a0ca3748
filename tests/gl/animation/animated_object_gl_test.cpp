/*
 * Tests AnimatedObject, an instance of a shared Object with its own matrix and uniforms, against a
 * real GL context. The cases cover which calls throw without shaders, how pose matrices are
 * stored, how placement text composes, in what order AnimationPlayer writes matrices and uniforms,
 * and how scene "object" statements create instances. TintedSquare draws a full-view square
 * coloured by its "tint" uniform, and drawn() reads the centre pixel, so the colour shows whose
 * uniforms reached the shader. uniform_values reads stored uniform data back as floats for exact
 * checks.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/key_error.h"
#include "datafile/collection.h"
#include "datafile/exceptions.h"
#include "gl/animation/animated_object.h"
#include "gl/animation/animation_player.h"
#include "gl/animation/scene_loader.h"
#include "gl/fragment_shader.h"
#include "gl/invalid_operation.h"
#include "gl/object.h"
#include "gl/renderer.h"
#include "gl/simple_scene.h"
#include "gl/technique.h"
#include "gl/uniform.h"
#include "gl/vertex_shader.h"
#include "tests/gl/render_fixture.h"

namespace {

namespace GL = Vyn::GL;
using GL::AnimatedObject;
using GL::KeyFrame;
using GL::Matrix;
using GL::Tag;
using GL::Testing::Pixel;
using GL::Testing::centre_pixel;
using GL::Testing::clear_to_black;
using GL::Testing::load_error;
using GL::Testing::load_text;
using Vyn::Time::sec;

// A square over the whole view painted with the uniform "tint".
struct TintedSquare
{
	// Declared before technique and object, so it is destroyed after them, since the pass holds
	// its raw pointer.
	std::unique_ptr<GL::Program> program = std::make_unique<GL::Program>();
	GL::Technique technique;
	std::unique_ptr<GL::Mesh> mesh = GL::Testing::square_mesh();
	GL::Object object;

	explicit TintedSquare(bool shaders = true)
	{
		program->attach_shader_owned(new GL::VertexShader(Vyn::Test::vertex_prelude()+
			"ATTRIBUTE vec4 vertex;\nuniform mat4 projection_matrix;\nuniform mat4 eye_obj_matrix;\n"
			"void main() { gl_Position = projection_matrix*eye_obj_matrix*vertex; }\n"));
		program->attach_shader_owned(new GL::FragmentShader(Vyn::Test::colour_fragment("uniform vec4 tint;", "tint")));
		program->bind_attribute(0, "vertex");
		program->link();
		// With shaders false the pass gets no program, which leaves instances without shader data.
		technique.add_pass(Tag()).set_shader_program(shaders ? program.get() : nullptr, nullptr);
		object.set_mesh(0, mesh.get());
		object.set_technique(0, &technique);
	}
};

KeyFrame::AnimatedUniform colour(float r, float g, float b)
{
	return KeyFrame::AnimatedUniform(4, r, g, b, 1.0f);
}

std::vector<float> uniform_values(const GL::ProgramData& data, const std::string& name, unsigned count)
{
	// Slots the store leaves alone keep -1, so a check can see where the stored data ends.
	std::vector<float> values(count, -1.0f);
	GL::Program::UniformInfo member;
	// The strides describe tightly packed mat4 elements, so the "pose" array reads back as
	// consecutive 16-float matrices.
	member.matrix_stride = 4*sizeof(float);
	member.array_stride = 16*sizeof(float);
	data.get_uniform(name).store(member, reinterpret_cast<char*>(values.data()), count*sizeof(float));
	return values;
}

Matrix::Vector3 origin_of(const Matrix& m)
{
	// Elements 12 to 14 hold the translation, which the tests read as the placement's origin.
	return Matrix::Vector3(m[12], m[13], m[14]);
}

// Returns what() of an E thrown by action, or "no error" if nothing is thrown; other exception
// types pass through.
template<typename E>
std::string message_of(const std::function<void()>& action)
{
	try
	{
		action();
	}
	catch(const E& e)
	{
		return e.what();
	}
	return "no error";
}

class AnimatedObjectGLTest: public Vyn::Test::GLTest
{
protected:
	void TearDown() override
	{
		GL::Program::unbind();
		GL::Mesh::unbind();
		GLTest::TearDown();
	}

	static Pixel drawn(const GL::Renderable& renderable)
	{
		clear_to_black();
		GL::Renderer renderer;
		renderer.render(renderable, Tag());
		renderer.end();
		return centre_pixel();
	}
};

// From 0 to the values over two seconds, with the placement moving from 0 to x.
struct UniformAnimation
{
	KeyFrame start;
	KeyFrame end;
	GL::Animation animation;

	UniformAnimation(const std::string& name, float value, float x, const GL::Armature* armature = nullptr)
	{
		// The armature is set only when one is given; the error test uses it to reach the player's
		// pose step.
		if(armature)
			animation.set_armature(*armature);
		start.set_uniform(name, KeyFrame::AnimatedUniform(1, 0.0f, 0.0f, 0.0f, 0.0f));
		end.set_uniform(name, KeyFrame::AnimatedUniform(1, value, 0.0f, 0.0f, 0.0f));
		GL::Transform moved;
		moved.set_position(GL::Transform::Vector3(x, 0.0f, 0.0f));
		end.set_transform(moved);
		animation.add_keyframe(Vyn::Time::zero, start);
		animation.add_keyframe(2*sec, end);
	}
};

} // namespace

TEST_F(AnimatedObjectGLTest, WithoutShadersItTakesNoUniformsAndIgnoresPoses)
{
	TintedSquare square(false);
	AnimatedObject instance(square.object);
	const AnimatedObject& constant = instance;
	// Without shaders, both overloads of get_shader_data and set_uniform throw invalid_operation
	// naming the method, while set_pose_matrix silently ignores even a large link index.
	EXPECT_EQ(message_of<GL::invalid_operation>([&]{ instance.get_shader_data(); }), "AnimatedObject::get_shader_data");
	EXPECT_EQ(message_of<GL::invalid_operation>([&]{ constant.get_shader_data(); }), "AnimatedObject::get_shader_data");
	EXPECT_EQ(message_of<GL::invalid_operation>([&]{ instance.set_uniform("tint", colour(1, 0, 0)); }), "AnimatedObject::set_uniform");
	EXPECT_NO_THROW(instance.set_pose_matrix(70000, Matrix()));
}

TEST_F(AnimatedObjectGLTest, PoseMatricesGrowToTheLinkAndNeverShrink)
{
	TintedSquare square;
	AnimatedObject instance(square.object);
	const Matrix link3 = Matrix::translation(Matrix::Vector3(1.0f, 2.0f, 3.0f));
	instance.set_pose_matrix(3, link3);
	// Setting link 3 grows pose to four matrices, 64 floats: links 0 to 2 are zero, link 3 holds
	// link3, and float 64 stays at -1.
	std::vector<float> pose = uniform_values(instance.get_shader_data(), "pose", 80);
	EXPECT_EQ(std::vector<float>(pose.begin(), pose.begin()+48), std::vector<float>(48, 0.0f));
	EXPECT_EQ(std::vector<float>(pose.begin()+48, pose.begin()+64), std::vector<float>(link3.data(), link3.data()+16));
	EXPECT_EQ(pose[64], -1.0f);

	// Setting a lower link keeps the size: identity puts 1 at pose[16], link3's translation x
	// stays at pose[60], and pose[64] is still unwritten.
	instance.set_pose_matrix(1, Matrix());
	pose = uniform_values(instance.get_shader_data(), "pose", 80);
	EXPECT_EQ(pose[16], 1.0f);
	EXPECT_EQ(pose[48+12], 1.0f);
	EXPECT_EQ(pose[64], -1.0f);

	// The largest unsigned index throws out_of_range, and component counts 0 and 5 throw
	// invalid_argument.
	EXPECT_EQ(message_of<std::out_of_range>([&]{ instance.set_pose_matrix(4294967295u, Matrix()); }), "AnimatedObject::set_pose_matrix");
	for(unsigned size: { 0u, 5u })
		EXPECT_EQ(message_of<std::invalid_argument>([&]{ instance.set_uniform("tint", KeyFrame::AnimatedUniform(size, 1, 1, 1, 1)); }),
			"AnimatedObject::set_uniform");
}

TEST_F(AnimatedObjectGLTest, UniformsStayWithTheirInstance)
{
	TintedSquare square;
	// Both instances share one object, mesh and technique, yet each draws with its own tint.
	AnimatedObject red(square.object);
	AnimatedObject green(square.object);
	red.set_uniform("tint", colour(1, 0, 0));
	green.set_uniform("tint", colour(0, 1, 0));
	const Pixel r = drawn(red);
	const Pixel g = drawn(green);
	EXPECT_TRUE(r.r>200 && r.g<50) << int(r.r) << ' ' << int(r.g);
	EXPECT_TRUE(g.g>200 && g.r<50) << int(g.r) << ' ' << int(g.g);
}

TEST_F(AnimatedObjectGLTest, PlacementStatementsApplyInTheOrderWritten)
{
	struct Case { std::string text; float x, y, z; };
	// Each statement multiplies on the right, so a later position is moved by earlier rotations
	// and scales. For example, rotation 90 about z then position 1 0 0 puts the origin at (0,1,0),
	// and scale 2 then position 1 1 1 gives (2,2,2).
	const Case cases[] = {
		{ "rotation 90 0 0 1; position 1 0 0;", 0.0f, 1.0f, 0.0f },
		{ "position 1 0 0; rotation 90 0 0 1;", 1.0f, 0.0f, 0.0f },
		{ "scale 2; position 1 1 1;", 2.0f, 2.0f, 2.0f },
		{ "scale 1 3 1; position 1 1 1;", 1.0f, 3.0f, 1.0f },
		// "transform" replaces the whole placement.
		{ "position 5 5 5; transform { position 1 0 0; }; position 0 1 0;", 1.0f, 1.0f, 0.0f },
	};
	TintedSquare square;
	for(const Case& c: cases)
	{
		AnimatedObject instance(square.object);
		AnimatedObject::Loader loader(instance);
		load_text(loader, c.text);
		const Matrix::Vector3 origin = origin_of(instance.get_matrix());
		EXPECT_NEAR(origin[0], c.x, 1e-6f) << c.text;
		EXPECT_NEAR(origin[1], c.y, 1e-6f) << c.text;
		EXPECT_NEAR(origin[2], c.z, 1e-6f) << c.text;
	}

	AnimatedObject instance(square.object);
	AnimatedObject::Loader loader(instance);
	EXPECT_NE(load_error(loader, "rotation 90 0 0 0;").find("zero rotation axis"), std::string::npos);
}

TEST_F(AnimatedObjectGLTest, ThePlayerWritesUniformsOfAnimatedObjects)
{
	TintedSquare square;
	AnimatedObject instance(square.object);
	UniformAnimation lower("level", 2.0f, 4.0f);
	UniformAnimation upper("level", 6.0f, 0.0f);
	GL::AnimationPlayer player;
	EXPECT_EQ(player.play(instance, lower.animation, 1.0f).get_object(), &instance);
	// Halfway through the 2 s animation, level is 1 (half of 2) and x is 2 (half of 4).
	player.tick(1*sec);
	EXPECT_FLOAT_EQ(uniform_values(instance.get_shader_data(), "level", 1)[0], 1.0f);
	EXPECT_FLOAT_EQ(instance.get_matrix()[12], 2.0f);

	// Stacked, the later animation's value of a name wins.
	player.play_stacked(instance, upper.animation, 1.0f);
	// At 2 s, lower gives level 2 and x 4 and ends; upper at 1 s gives level 3 and x 0. The
	// multiplied matrices give x 4, upper's level wins, and only upper stays active.
	player.tick(1*sec);
	EXPECT_FLOAT_EQ(uniform_values(instance.get_shader_data(), "level", 1)[0], 3.0f);
	EXPECT_FLOAT_EQ(instance.get_matrix()[12], 4.0f);
	EXPECT_EQ(player.get_n_active_animations(instance), 1u);
	player.stop(instance);
	EXPECT_EQ(player.get_n_active_animations(instance), 0u);

	// As a plain placeable it gets the matrix only.
	AnimatedObject plain(square.object);
	player.play(static_cast<GL::Placeable&>(plain), lower.animation, 1.0f);
	player.tick(1*sec);
	EXPECT_FLOAT_EQ(plain.get_matrix()[12], 2.0f);
	// The uniform was never created in this instance's shader data, so the lookup throws
	// key_error.
	EXPECT_THROW(plain.get_shader_data().get_uniform("level"), Vyn::key_error);
}

TEST_F(AnimatedObjectGLTest, PlayerErrorsLeaveTheTickAfterTheMatrix)
{
	TintedSquare without_shaders(false);
	AnimatedObject bare(without_shaders.object);
	UniformAnimation animation("level", 2.0f, 4.0f);
	GL::AnimationPlayer player;
	player.play(bare, animation.animation, 1.0f);
	// The matrix is written before the shader data is fetched, so x is already 2 when the tick
	// throws.
	EXPECT_EQ(message_of<GL::invalid_operation>([&]{ player.tick(1*sec); }), "AnimatedObject::get_shader_data");
	EXPECT_FLOAT_EQ(bare.get_matrix()[12], 2.0f);

	TintedSquare square;
	AnimatedObject posed(square.object);
	GL::Armature armature;
	UniformAnimation with_armature("level", 2.0f, 4.0f, &armature);
	player.stop(bare);
	player.play(posed, with_armature.animation, 1.0f);
	// With an armature, the tick writes the matrix and the uniform before reaching the
	// unimplemented pose step, so both hold their 1 s values.
	EXPECT_EQ(message_of<std::logic_error>([&]{ player.tick(1*sec); }), "pose animations are currently unimplemented");
	EXPECT_FLOAT_EQ(posed.get_matrix()[12], 2.0f);
	EXPECT_FLOAT_EQ(uniform_values(posed.get_shader_data(), "level", 1)[0], 1.0f);
	player.stop(posed);
}

TEST_F(AnimatedObjectGLTest, SceneObjectStatementsMakeOwnedAnimatedObjects)
{
	struct CountingScene: GL::SimpleScene
	{
		unsigned added = 0;

		void add(GL::Renderable& renderable) override
		{
			++added;
			SimpleScene::add(renderable);
		}
	};

	TintedSquare square;
	CountingScene without;
	GL::Scene::Loader no_collection(without);
	// Without a collection, the loader rejects object statements with a message that mentions
	// Scene.
	EXPECT_NE(load_error(no_collection, "object \"square\";").find("Scene"), std::string::npos);

	Vyn::DataFile::Collection collection;
	collection.add("square", new GL::Object(square.mesh.get(), &square.technique));
	GL::Scene::Loader::InstanceMap names;
	CountingScene scene;
	{
		GL::Scene::Loader loader(scene, collection, names);
		// An unknown substatement and an unknown collection name both fail without adding to the
		// scene or to names.
		for(const char* text: { "object \"square\" \"first\" { bogus 1; };", "object \"missing\" \"first\";" })
			EXPECT_NE(load_error(loader, text), "") << text;
	}
	EXPECT_EQ(scene.added, 0u);
	EXPECT_TRUE(names.empty());

	GL::Scene::Loader loader(scene, collection, names);
	// Three statements add three instances; the second "first" replaces the earlier one in names,
	// so the mapped instance has no position and x 0.
	load_text(loader, "object \"square\" \"first\" { position 3 0 0; }; object \"square\" \"first\"; object \"square\" { position 0 3 0; };");
	EXPECT_EQ(scene.added, 3u);
	ASSERT_EQ(names.size(), 1u);
	auto* first = dynamic_cast<AnimatedObject*>(names["first"]);
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->get_matrix()[12], 0.0f);
	first->set_uniform("tint", colour(1, 0, 0));
	EXPECT_GT(drawn(scene).r, 200);
	scene.remove(*first);
	EXPECT_LT(drawn(scene).r, 50);
}
