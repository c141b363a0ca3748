/*
 * Tests how Object and ObjectInstance render and load with GL. An instance draws its object's mesh
 * in the pass matching a tag, at its own matrix, with setup and finish hooks nested around the
 * mesh, and a level of detail past the last falls back to the last. The loader builds the levels,
 * looks up named meshes and techniques in a collection, and computes a bounding sphere. Most
 * render checks draw a red square that covers the whole view on a black background and read the
 * centre pixel.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "datafile/collection.h"
#include "gl/material.h"
#include "gl/object.h"
#include "gl/object_instance.h"
#include "gl/renderer.h"
#include "gl/resource_manager.h"
#include "gl/technique.h"
#include "render_fixture.h"

namespace {

namespace GL = Vyn::GL;
using GL::Matrix;
using GL::Object;
using GL::ObjectInstance;
using GL::Renderer;
using GL::Tag;
using GL::Testing::Pixel;
using GL::Testing::centre_pixel;
using GL::Testing::clear_to_black;
using GL::Testing::load_error;
using GL::Testing::load_text;

std::vector<float> floats(const Matrix& m)
{
	// Copies the sixteen floats into a vector so that gtest compares and prints whole matrices.
	return std::vector<float>(m.data(), m.data()+16);
}

bool is_red(const Pixel& p)
{
	return p.r>200 && p.g<50 && p.b<50;
}

bool is_black(const Pixel& p)
{
	return p.r<50 && p.g<50 && p.b<50;
}

// A red square over the whole view, drawn in the default pass by a flat program.
struct RedSquare
{
	std::unique_ptr<GL::Program> program = GL::Testing::standard_program(false);
	GL::Material material;
	GL::Technique technique;
	std::unique_ptr<GL::Mesh> mesh = GL::Testing::square_mesh();

	RedSquare()
	{
		material.set_diffuse(GL::Color(1.0f, 0.0f, 0.0f));
		GL::RenderPass& pass = technique.add_pass(Tag());
		pass.set_shader_program(program.get(), nullptr);
		pass.set_material(&material);
	}
};

class ObjectGLTest: public Vyn::Test::GLTest
{
protected:
	void SetUp() override
	{
		GLTest::SetUp();
		clear_to_black();
	}

	void TearDown() override
	{
		GL::Program::unbind();
		GL::Mesh::unbind();
		GLTest::TearDown();
	}

	// The centre pixel after drawing the instance on black.
	static Pixel drawn(const ObjectInstance& instance, const Tag& tag = Tag())
	{
		clear_to_black();
		Renderer renderer;
		instance.render(renderer, tag);
		renderer.end();
		return centre_pixel();
	}
};

// Chooses a level of detail.
class LevelInstance: public ObjectInstance
{
private:
	unsigned level;

public:
	LevelInstance(const Object& object, unsigned l): ObjectInstance(object), level(l) { }

	// Returns the fixed level whatever the renderer is, so a test can pick any level, including
	// levels past the last.
	unsigned get_level_of_detail(const Renderer&) const override { return level; }
};

} // namespace

TEST_F(ObjectGLTest, AnInstanceDrawsItsObjectAtItsPlacementInTheTagsPass)
{
	RedSquare square;
	Object object(square.mesh.get(), &square.technique);
	ObjectInstance instance(object);
	EXPECT_TRUE(is_red(drawn(instance)));
	// The square's only pass is under the default tag, so a shadow tag draws nothing.
	EXPECT_TRUE(is_black(drawn(instance, Tag("shadow"))));

	instance.set_matrix(Matrix::translation(Matrix::Vector3(3.0f, 0.0f, 0.0f)));
	// Moving the square 3 units along x takes it away from the centre pixel.
	EXPECT_TRUE(is_black(drawn(instance)));

	// With a renderer of its own, which leaves no program bound.
	instance.set_matrix(Matrix());
	clear_to_black();
	instance.render(Tag());
	EXPECT_TRUE(is_red(centre_pixel()));
	GLint current = -1;
	glGetIntegerv(GL_CURRENT_PROGRAM, &current);
	EXPECT_EQ(current, 0);
}

TEST_F(ObjectGLTest, LevelsWithoutTechniqueFailAndLevelsWithoutMeshDrawNothing)
{
	RedSquare square;
	Object no_technique(square.mesh.get(), nullptr);
	ObjectInstance instance(no_technique);
	Renderer renderer;
	// Even for a tag that no pass uses.
	EXPECT_THROW({
		try { instance.render(renderer, Tag("unused")); }
		catch(const std::logic_error& e) { EXPECT_STREQ(e.what(), "no technique"); throw; }
	}, std::logic_error);
	// Level 0 exists but has no technique, so get_pass throws logic_error; level 1 does not exist
	// and throws out_of_range instead.
	EXPECT_THROW(no_technique.get_pass(Tag(), 0), std::logic_error);
	EXPECT_THROW({
		try { no_technique.get_pass(Tag(), 1); }
		catch(const std::out_of_range& e) { EXPECT_STREQ(e.what(), "Object::get_pass"); throw; }
	}, std::out_of_range);
	renderer.end();

	Object no_mesh(nullptr, &square.technique);
	// With no mesh, passes are still looked up in the technique: the default tag finds its pass
	// and shadow finds none, yet nothing is drawn.
	EXPECT_EQ(no_mesh.get_pass(Tag(), 0), &square.technique.get_pass(Tag()));
	EXPECT_EQ(no_mesh.get_pass(Tag("shadow"), 0), nullptr);
	EXPECT_TRUE(is_black(drawn(ObjectInstance(no_mesh))));
}

TEST_F(ObjectGLTest, LevelsPastTheLastDrawTheLast)
{
	RedSquare square;
	GL::Technique shadow_only;
	shadow_only.add_pass(Tag("shadow"));
	Object object(square.mesh.get(), &square.technique);
	object.set_technique(1, &shadow_only);
	EXPECT_TRUE(is_red(drawn(LevelInstance(object, 0))));
	// Level 7 is past the last level, 1, so level 1's shadow-only technique is used and the
	// default pass draws nothing.
	EXPECT_TRUE(is_black(drawn(LevelInstance(object, 7))));
}

TEST_F(ObjectGLTest, HooksRunAroundTheMeshAndTheStateIsRestoredWhenOneThrows)
{
	struct LoggingObject: Object
	{
		std::vector<std::string>& log;

		LoggingObject(const RedSquare& s, std::vector<std::string>& l): Object(s.mesh.get(), &s.technique), log(l) { }
		void setup_render(Renderer&, const Tag&) const override { log.push_back("object setup"); }
		void finish_render(Renderer&, const Tag&) const override { log.push_back("object finish"); }
	};
	struct LoggingInstance: ObjectInstance
	{
		std::vector<std::string>& log;
		bool fail = false;

		LoggingInstance(const Object& o, std::vector<std::string>& l): ObjectInstance(o), log(l) { }
		void setup_render(Renderer& r, const Tag& t) const override
		{
			log.push_back("instance setup");
			// The base setup runs before the throw, so whatever it changed in the renderer has to
			// be undone.
			ObjectInstance::setup_render(r, t);
			if(fail)
				throw std::runtime_error("hook");
		}
		void finish_render(Renderer&, const Tag&) const override { log.push_back("instance finish"); }
	};

	RedSquare square;
	std::vector<std::string> log;
	LoggingObject object(square, log);
	LoggingInstance instance(object, log);
	EXPECT_TRUE(is_red(drawn(instance)));
	// The hooks nest: the object's setup comes first and its finish last, with the instance's pair
	// inside them.
	EXPECT_EQ(log, (std::vector<std::string>{ "object setup", "instance setup", "instance finish", "object finish" }));

	instance.set_matrix(Matrix::translation(Matrix::Vector3(1.0f, 2.0f, 3.0f)));
	instance.fail = true;
	Renderer renderer;
	EXPECT_THROW(instance.render(renderer, Tag()), std::runtime_error);
	// After the throw the renderer's matrix is the identity again instead of the instance's
	// translation, and end still succeeds.
	EXPECT_EQ(floats(renderer.get_matrix()), floats(Matrix()));
	EXPECT_NO_THROW(renderer.end());
}

TEST_F(ObjectGLTest, LevelOfDetailBlocksNeedACompleteLevelZero)
{
	const std::string level0 = "mesh { vertices VERTEX3 { vertex 0 0 0; }; }; technique { pass \"\" { }; };";
	struct Case { std::string text; std::string error; };
	// A level_of_detail block needs level 0 to have both a mesh and a technique, and its number
	// must come next after the last level: -1 and a jump to 3 are refused, while 1 and then 2 are
	// accepted.
	const Case cases[] = {
		{ "level_of_detail 1 { };", "Object::LodLoader::LodLoader" },
		{ "mesh { vertices VERTEX3 { vertex 0 0 0; }; }; level_of_detail 1 { };", "Object::LodLoader::LodLoader" },
		{ level0+"level_of_detail 3 { };", "Object::LodLoader::LodLoader" },
		{ level0+"level_of_detail -1 { };", "Object::LodLoader::LodLoader" },
		{ level0+"level_of_detail 1 { }; level_of_detail 2 { };", "" },
	};
	for(const Case& c: cases)
	{
		Object object;
		Object::Loader loader(object);
		const std::string error = load_error(loader, c.text);
		EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
		// An empty expected error means the text must load with no error at all.
		EXPECT_EQ(c.error.empty(), error.empty()) << c.text << ": " << error;
	}

	// A new level starts as a copy of the last; level 0 can still change after it.
	Object object;
	Object::Loader loader(object);
	load_text(loader, level0+"level_of_detail 1 { technique { pass \"shadow\" { }; }; };"
		"mesh { vertices VERTEX3 { vertex 1 0 0; vertex 3 0 0; }; };");
	ASSERT_EQ(object.get_n_lods(), 2u);
	// Level 1 keeps the one-vertex mesh it copied, while the later mesh block replaces the mesh of
	// level 0.
	EXPECT_NE(object.get_mesh(0), object.get_mesh(1));
	EXPECT_EQ(object.get_mesh(1)->get_n_vertices(), 1u);
	EXPECT_EQ(object.get_technique(0)->has_pass(Tag()), true);
	// Level 1's technique block replaced the copied technique with one that holds only a shadow
	// pass.
	EXPECT_EQ(object.get_technique(1)->has_pass(Tag()), false);
	// Asking for a level past the last returns null instead of throwing.
	EXPECT_EQ(object.get_mesh(2), nullptr);
}

TEST_F(ObjectGLTest, NamedMeshesAndTechniquesNeedACollection)
{
	for(const char* text: { "mesh \"square.mesh\";", "technique \"plain.tech\";" })
	{
		Object object;
		Object::Loader loader(object);
		// Without a collection, a named mesh or technique cannot be looked up, and loading fails
		// with data_error.
		EXPECT_THROW(load_text(loader, text), Vyn::DataFile::data_error) << text;
	}

	Vyn::DataFile::Collection collection;
	// The mesh is released from its unique_ptr, which then no longer deletes it.
	auto* mesh = GL::Testing::square_mesh().release();
	collection.add("square.mesh", mesh);
	auto* technique = new GL::Technique;
	collection.add("plain.tech", technique);
	Object object;
	Object::Loader loader(object, collection);
	load_text(loader, "mesh \"square.mesh\"; technique \"plain.tech\"; level_of_detail 1 { mesh { vertices VERTEX3 { vertex 0 0 0; }; }; };");
	EXPECT_EQ(object.get_mesh(0), mesh);
	// Level 1 copied the named technique from level 0 and set only its own inline mesh.
	EXPECT_EQ(object.get_technique(1), technique);
}

TEST_F(ObjectGLTest, TheBoundingSphereComesFromLoadedPositions)
{
	struct Case { std::string text; float x, z, radius; };
	// In the second case the positions (1,0,1) and (5,0,1) give centre (3,0,1) and radius 2,
	// overriding the hint of radius 9; the hint stands only where there are no positions.
	const Case cases[] = {
		// Two-element positions count with z = 0, not with the next component.
		{ "mesh { vertices VERTEX2 TEXCOORD1 { texcoord 7; vertex -2 0; vertex 2 0; }; };", 0.0f, 0.0f, 2.0f },
		{ "mesh { vertices VERTEX3 { vertex 1 0 1; vertex 5 0 1; }; }; bounding_sphere_hint 0 0 0 9;", 3.0f, 1.0f, 2.0f },
		// Nothing to compute from: the hint stands.
		{ "mesh { vertices NORMAL3 { normal 0 0 1; }; }; bounding_sphere_hint 1 0 0 9;", 1.0f, 0.0f, 9.0f },
		{ "bounding_sphere_hint 1 0 0 9;", 1.0f, 0.0f, 9.0f },
	};
	for(const Case& c: cases)
	{
		Object object;
		Object::Loader loader(object);
		load_text(loader, c.text);
		const Vyn::Bounds::Sphere& sphere = *object.get_bounding_sphere();
		EXPECT_FALSE(sphere.empty) << c.text;
		EXPECT_FLOAT_EQ(sphere.center[0], c.x) << c.text;
		EXPECT_FLOAT_EQ(sphere.center[2], c.z) << c.text;
		EXPECT_FLOAT_EQ(sphere.radius, c.radius) << c.text;
	}

	Object object;
	EXPECT_TRUE(object.get_bounding_sphere()->empty);
	auto mesh = GL::Testing::load_mesh("vertices VERTEX3 { vertex 0 4 0; vertex 0 6 0; };");
	object.set_mesh(0, mesh.get());
	// Setting a mesh directly also recomputes the sphere: the y values 4 and 6 centre it at y = 5.
	EXPECT_FLOAT_EQ(object.get_bounding_sphere()->center[1], 5.0f);
	// A new object's matrix is the identity.
	EXPECT_EQ(floats(*object.get_matrix()), floats(Matrix()));
}

TEST_F(ObjectGLTest, AnObjectWatchesLevelZerosManagedMeshUntilItGoes)
{
	GL::ResourceManager manager;
	GL::Mesh managed(&manager);
	auto plain = GL::Testing::square_mesh();
	{
		Object object;
		Object::Loader loader(object);
		load_text(loader, "bounding_sphere_hint 1 2 3 4;");
		object.set_mesh(0, &managed);
		// Not loaded yet: the hint stands.
		EXPECT_FLOAT_EQ(object.get_bounding_sphere()->radius, 4.0f);
		object.set_technique(0, nullptr);
		GL::Technique technique;
		object.set_technique(0, &technique);
		object.set_mesh(1, plain.get());
	}
	// The manager would tell a destroyed object that the mesh goes.
	managed.set_manager(nullptr);

	// Also when an inline mesh replaced the watched one.
	managed.set_manager(&manager);
	{
		Object object;
		// The watched mesh is set first and is then replaced by the inline mesh that the loader
		// builds for level 0.
		object.set_mesh(0, &managed);
		Object::Loader loader(object);
		load_text(loader, "mesh { vertices VERTEX3 { vertex 0 0 0; }; };");
	}
	managed.set_manager(nullptr);
}
