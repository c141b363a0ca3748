/*
 * Checks KeyFrame loading. Position, scaling, rotation and transform statements set a Transform
 * and its mask of set numbers, uniforms statements fill a map keyed by name, and pose statements
 * take a pose by name or inline through a collection. loaded() parses text, optionally after
 * set_previous with an earlier key frame, which rotation statements use to pick Euler angles near
 * the earlier ones. The KeyFrameLoading fixture registers armature and pose types so that poses
 * and armatures can be named.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "datafile/builtin_source.h"
#include "datafile/collection.h"
#include "gl/animation/key_frame.h"
#include "load_text.h"
#include "near.h"

namespace {

using testing::HasSubstr;
using Vyn::GL::Armature;
using Vyn::GL::KeyFrame;
using Vyn::GL::Matrix;
using Vyn::GL::Pose;
using Vyn::GL::Transform;
using Vyn::GL::Testing::expect_near;
using Vyn::GL::Testing::load_error;
using Vyn::GL::Testing::load_text;
using Vector3 = Transform::Vector3;

const float pi = 3.14159265358979f;
const float degree = pi/180;

KeyFrame loaded(const std::string& text, const KeyFrame* previous = nullptr)
{
	KeyFrame keyframe;
	KeyFrame::Loader loader(keyframe);
	if(previous)
		loader.set_previous(*previous);
	load_text(loader, text);
	return keyframe;
}

// Armatures and poses by name, as the resource collection gives them.
class KeyFrameLoading: public testing::Test
{
protected:
	Vyn::DataFile::BuiltinSource source;
	Vyn::DataFile::Collection collection;

	KeyFrameLoading()
	{
		collection.add_type<Armature>().set_keyword("armature").add_suffix(".arma");
		collection.add_type<Pose>().set_keyword("pose");
		collection.add_source(source);
		source.add_object("arm.arma", "link \"root\" { }; link \"arm\" { parent \"root\"; };");
		source.add_object("bent.pose", "armature \"arm.arma\"; link \"arm\" { rotation 1 0 0 1; };");
	}

	std::string load(KeyFrame& keyframe, const std::string& text)
	{
		KeyFrame::Loader loader(keyframe, collection);
		return load_error(loader, text);
	}
};

} // namespace

TEST(KeyFrame, PlacementStatementsSetTheTransform)
{
	const Transform position = loaded("position 1 2 3;").get_transform();
	expect_near(position.get_position(), Vector3(1, 2, 3));
	expect_near(position.get_euler(), Vector3(0, 0, 0));
	expect_near(position.get_scale(), Vector3(1, 1, 1));
	// Mask bits 0–2 mark the position numbers, 3–5 the Euler angles and 6–8 the scale, giving the
	// 7, 56, 448 and 511 checked in this file.
	EXPECT_EQ(position.get_mask(), 7u);

	const Transform one = loaded("scaling 2;").get_transform();
	const Transform three = loaded("scaling 2 2 2;").get_transform();
	expect_near(one.get_scale(), Vector3(2, 2, 2));
	expect_near(three.get_scale(), Vector3(2, 2, 2));
	// One scaling number sets all three scale components and their three mask bits, the same as
	// three equal numbers.
	EXPECT_EQ(one.get_mask(), 448u);
	EXPECT_EQ(three.get_mask(), 448u);

	// A transform block works on the same transform.
	const Transform both = loaded("position 1 2 3; transform { position_x 5; euler_z 90; };").get_transform();
	expect_near(both.get_position(), Vector3(5, 2, 3));
	expect_near(both.get_euler(), Vector3(0, 0, pi/2));
	// position_x replaces only x and keeps the position bits; euler_z adds bit 5, which is 32.
	EXPECT_EQ(both.get_mask(), 7u|32u);
}

TEST(KeyFrame, RotationAboutAMainAxisSetsThatAngleAsGiven)
{
	const struct { const char* text; Vector3 euler; } cases[] = {
		{ "rotation 90 1 0 0;", Vector3(pi/2, 0, 0) },
		{ "rotation 180 0 0 1;", Vector3(0, 0, pi) },
		{ "rotation 270 0 2 0;", Vector3(0, 3*pi/2, 0) },
		{ "rotation 30 0 0 -1;", Vector3(0, 0, -pi/6) },
		{ "transform { euler 10 20 30; }; rotation 400 0 0 1;", Vector3(0, 0, 400*degree) } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.text);
		const Transform transform = loaded(c.text).get_transform();
		expect_near(transform.get_euler(), c.euler);
		EXPECT_EQ(transform.get_mask(), 56u);
	}
}

TEST(KeyFrame, RotationAboutAnotherAxisTakesTheAnglesNearestThePreviousKeyFrame)
{
	const struct { const char* previous; float degrees; Vector3 axis; Vector3 euler; } cases[] = {
		// Nothing before: the angles nearest zero.
		{ nullptr, 20, Vector3(0.1f, 0, 1), Vector3(0, 0, 20*degree) },
		// Short of a full turn before: the next one carries on past it.
		{ "rotation 350 0 0 1;", 20, Vector3(0.1f, 0, 1), Vector3(0, 0, 380*degree) },
		{ "rotation -350 0 0 1;", -20, Vector3(0.1f, 0, 1), Vector3(0, 0, -380*degree) },
		// Past the Y angle's principal range: the other triple of the same rotation.
		{ "rotation 170 0 1 0;", 175, Vector3(0.01f, 1, 0), Vector3(0, 175*degree, 0) } };
	for(const auto& c: cases)
	{
		// std::to_string gives six decimals, enough for the axis components used here.
		const std::string text = "rotation "+std::to_string(c.degrees)+" "+std::to_string(c.axis[0])+" "
			+std::to_string(c.axis[1])+" "+std::to_string(c.axis[2])+";";
		SCOPED_TRACE(text);
		KeyFrame previous;
		if(c.previous)
			previous = loaded(c.previous);
		const KeyFrame keyframe = loaded(text, &previous);
		const Transform& transform = keyframe.get_transform();
		// The tilt of the axis moves the angles a little from the main one's.
		expect_near(transform.get_euler(), c.euler, 0.05f);
		EXPECT_EQ(transform.get_mask(), 56u);
		// Whichever angles it takes, they make the rotation asked for.
		expect_near(transform.to_matrix(), Matrix::rotation(c.degrees*degree, c.axis), 1e-5f);
	}
}

TEST(KeyFrame, RotationAboutAZeroAxisIsRefused)
{
	KeyFrame keyframe;
	KeyFrame::Loader loader(keyframe);
	EXPECT_THAT(load_error(loader, "position 1 2 3;\nrotation 90 0 0 0;"), HasSubstr("test:2: std::invalid_argument (zero rotation axis)"));
	EXPECT_EQ(keyframe.get_transform().get_mask(), 7u);
}

TEST(KeyFrame, UniformStatementsKeepTheFirstValueOfAName)
{
	// "a" appears twice; the later "5 6" is ignored and the first one-number value is kept. The
	// sized forms uniform1f to uniform4f fix the component count.
	const KeyFrame keyframe = loaded("uniforms { uniform \"a\" 1; uniform1f \"b\" 1; uniform \"c\" 1 2 3; uniform4f \"d\" 1 2 3 4;"
		"uniform \"a\" 5 6; uniform2f \"e\" 7 8; };");
	const KeyFrame::UniformMap& uniforms = keyframe.get_uniforms();
	const struct { const char* name; unsigned size; float values[4]; } expected[] = {
		{ "a", 1, { 1, 0, 0, 0 } },
		{ "b", 1, { 1, 0, 0, 0 } },
		{ "c", 3, { 1, 2, 3, 0 } },
		{ "d", 4, { 1, 2, 3, 4 } },
		{ "e", 2, { 7, 8, 0, 0 } } };
	// The walk checks the map's iteration order a, b, c, d, e, and that unused components are
	// zero.
	ASSERT_EQ(uniforms.size(), 5u);
	auto entry = uniforms.begin();
	for(const auto& e: expected)
	{
		SCOPED_TRACE(e.name);
		EXPECT_EQ(entry->first, e.name);
		EXPECT_EQ(entry->second.size, e.size);
		for(unsigned i=0; i<4; ++i)
			EXPECT_EQ(entry->second.values[i], e.values[i]);
		++entry;
	}
}

TEST(KeyFrame, SetUniformReplacesAndTakesOneToFourComponents)
{
	KeyFrame keyframe;
	keyframe.set_uniform("a", KeyFrame::AnimatedUniform(1, 1, 0, 0, 0));
	// Unlike a repeated uniform statement, set_uniform replaces the earlier value, here with size
	// 2 and values 3 and 4.
	keyframe.set_uniform("a", KeyFrame::AnimatedUniform(2, 3, 4, 0, 0));
	ASSERT_EQ(keyframe.get_uniforms().size(), 1u);
	EXPECT_EQ(keyframe.get_uniforms().at("a").size, 2u);
	EXPECT_EQ(keyframe.get_uniforms().at("a").values[1], 4);

	// Sizes 0 and 5 fall outside one to four and are refused with the method's name, leaving the
	// stored size-2 value in place.
	for(unsigned size: { 0u, 5u })
	{
		try
		{
			keyframe.set_uniform("a", KeyFrame::AnimatedUniform(size, 0, 0, 0, 0));
			ADD_FAILURE() << "size " << size << " accepted";
		}
		catch(const std::invalid_argument& e)
		{
			EXPECT_STREQ(e.what(), "KeyFrame::set_uniform");
		}
	}
	EXPECT_EQ(keyframe.get_uniforms().at("a").size, 2u);
}

TEST(KeyFrame, SetMatrixDecomposesIntoAllNineNumbers)
{
	KeyFrame keyframe;
	// A matrix of a translation times a 45° turn about y decomposes to position (1, 2, 3), angles
	// (0, π/4, 0) and unit scale. All nine mask bits are set, even for the scale left at 1.
	keyframe.set_matrix(Matrix::translation(Vector3(1, 2, 3))*Matrix::rotation(pi/4, Vector3(0, 1, 0)));
	const Transform& transform = keyframe.get_transform();
	expect_near(transform.get_position(), Vector3(1, 2, 3));
	expect_near(transform.get_euler(), Vector3(0, pi/4, 0));
	expect_near(transform.get_scale(), Vector3(1, 1, 1));
	EXPECT_EQ(transform.get_mask(), 511u);
}

TEST_F(KeyFrameLoading, PosesComeByNameOrInline)
{
	KeyFrame named;
	EXPECT_EQ(load(named, "pose \"bent.pose\";"), "");
	// A named pose is the collection's own object, compared by address.
	EXPECT_EQ(named.get_pose(), &collection.get<Pose>("bent.pose"));

	KeyFrame inline_pose;
	EXPECT_EQ(load(inline_pose, "pose { armature \"arm.arma\"; link \"arm\" { rotation 1 0 0 1; }; };"), "");
	ASSERT_NE(inline_pose.get_pose(), nullptr);
	// An inline pose is a separate object, yet it shares the collection's armature and gives the
	// same link matrix as the named pose.
	EXPECT_NE(inline_pose.get_pose(), named.get_pose());
	EXPECT_EQ(inline_pose.get_pose()->get_armature(), &collection.get<Armature>("arm.arma"));
	expect_near(inline_pose.get_pose()->get_link_matrix(1), named.get_pose()->get_link_matrix(1));

	KeyFrame bad;
	// An inline pose must name its armature before any link. After the refusal the key frame still
	// has no pose.
	EXPECT_THAT(load(bad, "pose { link \"arm\" { }; };"), HasSubstr("Armature must be specified first"));
	EXPECT_EQ(bad.get_pose(), nullptr);
	// An unknown pose name is a key_error from the collection lookup.
	EXPECT_THAT(load(bad, "pose \"straight.pose\";"), HasSubstr("key_error"));
}

TEST(KeyFrame, WithoutACollectionEverythingButPosesLoads)
{
	// Both the named and the inline pose need a collection, and neither leaves a pose set.
	for(const char* text: { "pose \"bent.pose\";", "pose { };" })
	{
		KeyFrame keyframe;
		KeyFrame::Loader loader(keyframe);
		EXPECT_THAT(load_error(loader, text), HasSubstr("no_collection (Vyn::GL::KeyFrame)")) << text;
		EXPECT_EQ(keyframe.get_pose(), nullptr);
	}

	Pose pose;
	KeyFrame keyframe = loaded("position 1 0 0; rotation 10 0 0 1; scaling 2; transform { scale_x 3; }; uniforms { uniform \"u\" 1; };");
	// A pose can still be attached directly with set_pose, and it is kept by address.
	keyframe.set_pose(pose);
	EXPECT_EQ(keyframe.get_pose(), &pose);
}
