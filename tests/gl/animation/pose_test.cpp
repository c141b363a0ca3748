/*
 * Checks how a Pose keeps one matrix per link index of an Armature. Each link turns about its base
 * point, and it takes in its parent's matrix as that matrix stands when the child is turned. The
 * first tests build a two-link armature in code. The PoseLoading fixture instead serves armature
 * text through a resource collection, so that Pose::Loader can fetch the armature by name.
 * Failures are checked by exception type and by the text that the pose or loader reports.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/key_error.h"
#include "datafile/builtin_source.h"
#include "datafile/collection.h"
#include "gl/animation/pose.h"
#include "gl/invalid_operation.h"
#include "load_text.h"

namespace {

using testing::HasSubstr;
using Vyn::GL::Armature;
using Vyn::GL::Matrix;
using Vyn::GL::Pose;
using Vyn::GL::Testing::load_error;
using Vyn::GL::Testing::load_text;
using Vector3 = Matrix::Vector3;
using Vector4 = Matrix::Vector4;

const float pi = 3.14159265358979f;
const Vector3 z_axis(0, 0, 1);

// root (base at the origin), then arm hanging from it with base (0, 1, 0).
Armature make_arm()
{
	Armature armature;
	Armature::Link& root = armature.add_link();
	Armature::Link& arm = armature.add_link();
	// Linking arm to root is what lets a later rotation of the arm take in the root's matrix.
	arm.set_parent(&root);
	arm.set_base(Vector3(0, 1, 0));
	return armature;
}

// Treats from as a point (w = 1), so the translation part of the matrix counts.
void expect_maps(const Matrix& m, const Vector3& from, const Vector3& to)
{
	const Vector4 result = m*Vector4(from[0], from[1], from[2], 1);
	for(unsigned i=0; i<3; ++i)
		EXPECT_NEAR(result[i], to[i], 1e-6f) << "component " << i;
}

void expect_equal(const Matrix& actual, const Matrix& expected)
{
	for(unsigned e=0; e<16; ++e)
		EXPECT_NEAR(actual[e], expected[e], 1e-6f) << "element " << e;
}

// Armatures by name, as the resource collection gives them.
class PoseLoading: public testing::Test
{
protected:
	Vyn::DataFile::BuiltinSource source;
	Vyn::DataFile::Collection collection;

	PoseLoading()
	{
		collection.add_type<Armature>().set_keyword("armature").add_suffix(".arma");
		collection.add_source(source);
		// The "far" link takes index 4 and leaves indices 2 and 3 unused, which sets how many
		// entries a loaded pose gets.
		source.add_object("arm.arma", "link \"root\" { }; link \"arm\" { parent \"root\"; base 0 1 0; }; link \"far\" { index 4; };");
	}

	std::string load(Pose& pose, const std::string& text)
	{
		Pose::Loader loader(pose, collection);
		return load_error(loader, text);
	}
};

} // namespace

TEST(Pose, ALinkTurnsAboutItsBasePoint)
{
	const Armature armature = make_arm();
	Pose pose(armature);
	pose.rotate_link(1, pi/2, z_axis);
	// The base point stays put. (0, 2, 0) is (0, 1, 0) from the base, and a quarter turn about z
	// makes that (−1, 0, 0), so the point lands at (−1, 1, 0).
	expect_maps(pose.get_link_matrix(1), Vector3(0, 1, 0), Vector3(0, 1, 0));
	expect_maps(pose.get_link_matrix(1), Vector3(0, 2, 0), Vector3(-1, 1, 0));

	// The second turn adds to the first. Half a turn sends the offset (0, 1, 0) to (0, −1, 0), so
	// the point lands at the origin.
	pose.rotate_link(1, pi/2, z_axis);
	expect_maps(pose.get_link_matrix(1), Vector3(0, 2, 0), Vector3(0, 0, 0));
}

TEST(Pose, AChildIncludesItsParentOnlyWhenTurnedAfterIt)
{
	const Armature armature = make_arm();
	Pose before(armature);
	before.rotate_link(0, pi/2, z_axis);
	expect_equal(before.get_link_matrix(0), Matrix::rotation(pi/2, z_axis));
	before.rotate_link(1, pi/2, z_axis);
	// Root a quarter turn, then the arm a quarter turn about (−1, 0, 0).
	expect_maps(before.get_link_matrix(1), Vector3(0, 2, 0), Vector3(-1, -1, 0));

	Pose after(armature);
	// Here the root is turned after the arm, so the arm keeps the matrix it already had.
	after.rotate_link(1, pi/2, z_axis);
	after.rotate_link(0, pi/2, z_axis);
	expect_maps(after.get_link_matrix(1), Vector3(0, 2, 0), Vector3(-1, 1, 0));
}

TEST(Pose, HasAnEntryForEveryIndexUpToTheLargest)
{
	Armature armature;
	Pose empty(armature);
	// Even with no links, index 0 reads as the identity.
	expect_equal(empty.get_link_matrix(0), Matrix());

	EXPECT_EQ(Pose().get_armature(), nullptr);
	const Armature arm = make_arm();
	Pose pose(arm);
	EXPECT_EQ(pose.get_armature(), &arm);
	try
	{
		pose.get_link_matrix(2);
		FAIL() << "no exception";
	}
	catch(const std::out_of_range& e)
	{
		EXPECT_STREQ(e.what(), "Pose::get_link_matrix");
	}
	try
	{
		pose.rotate_link(2, 1, z_axis);
		FAIL() << "no exception";
	}
	catch(const std::out_of_range& e)
	{
		EXPECT_STREQ(e.what(), "Pose::rotate_link");
	}
	try
	{
		// An armature is set once; a pose that already has one refuses another.
		pose.set_armature(arm);
		FAIL() << "no exception";
	}
	catch(const Vyn::GL::invalid_operation& e)
	{
		EXPECT_STREQ(e.what(), "Pose::set_armature");
	}
}

TEST(Pose, LinksAddedAfterThePoseWasMadeAreNotReadPastTheEntries)
{
	Armature armature;
	Armature::Link& child = armature.add_link();
	Pose pose(armature);
	// The new link 1 becomes the parent of link 0, but the pose made an entry only for index 0.
	// Turning link 0 would need an entry for its parent, so it throws, and link 0 stays at the
	// identity.
	child.set_parent(&armature.add_link());
	EXPECT_THROW(pose.rotate_link(0, 1, z_axis), std::out_of_range);
	expect_equal(pose.get_link_matrix(0), Matrix());
}

TEST_F(PoseLoading, RotationsAreRadiansAndAddUp)
{
	Pose pose;
	// Unlike Transform's loader, these angles are radians. Each 1.5707963 is a quarter turn, and
	// the two statements add up to half a turn.
	EXPECT_EQ(load(pose, "armature \"arm.arma\"; link \"arm\" { rotation 1.5707963 0 0 1; rotation 1.5707963 0 0 1; };"), "");
	EXPECT_EQ(pose.get_armature(), &collection.get<Armature>("arm.arma"));
	expect_maps(pose.get_link_matrix(1), Vector3(0, 2, 0), Vector3(0, 0, 0));
	// Index 3 has no link but lies below the largest, 4.
	expect_equal(pose.get_link_matrix(3), Matrix());
	expect_equal(pose.get_link_matrix(4), Matrix());
	// Entries run from 0 to 4, so 5 is out of range.
	EXPECT_THROW(pose.get_link_matrix(5), std::out_of_range);
}

TEST_F(PoseLoading, RefusesLinksWithoutAnArmature)
{
	// The cases are a link before any armature, an armature given twice, a link name the armature
	// lacks and an armature name the collection lacks. Each case loads into a fresh pose.
	const struct { const char* text; const char* error; } cases[] = {
		{ "link \"arm\" { };", "Armature must be specified first" },
		{ "armature \"arm.arma\"; armature \"arm.arma\";", "Pose::set_armature" },
		{ "armature \"arm.arma\"; link \"leg\" { };", "key_error" },
		{ "armature \"leg.arma\";", "key_error" } };
	for(const auto& c: cases)
	{
		Pose pose;
		EXPECT_THAT(load(pose, c.text), HasSubstr(c.error)) << c.text;
	}

	Pose pose;
	// This loader has no collection, so naming an armature fails and the pose is left without one.
	Pose::Loader loader(pose);
	EXPECT_THAT(load_error(loader, "armature \"arm.arma\";"), HasSubstr("Pose"));
	EXPECT_EQ(pose.get_armature(), nullptr);
}
