// The cube faces: their order and the directions of the face table.
#include "gl/texture_cube.h"

#include <array>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

namespace GL = Vyn::GL;
using Vec = std::array<float, 3>;

// Copies into a std::array so that EXPECT_EQ can compare and print whole vectors.
Vec as_array(const Vyn::LinAl::Vector<float, 3>& v)
{
	return { v[0], v[1], v[2] };
}

// Each row gives the face expected at enumeration index i, its outward direction, and the axes
// that s and t run along. The checks also prove that enumerate_faces and get_face_index invert
// each other on 0 to 5.
TEST(TextureCubeFaces, DirectionTable)
{
	struct Row
	{
		GL::TextureCubeFace face;
		Vec direction, s, t;
	};
	const Row rows[] = {
		{ GL::POSITIVE_X, { 1, 0, 0 }, { 0, 0, -1 }, { 0, -1, 0 } },
		{ GL::NEGATIVE_X, { -1, 0, 0 }, { 0, 0, 1 }, { 0, -1, 0 } },
		{ GL::POSITIVE_Y, { 0, 1, 0 }, { 1, 0, 0 }, { 0, 0, 1 } },
		{ GL::NEGATIVE_Y, { 0, -1, 0 }, { 1, 0, 0 }, { 0, 0, -1 } },
		{ GL::POSITIVE_Z, { 0, 0, 1 }, { 1, 0, 0 }, { 0, -1, 0 } },
		{ GL::NEGATIVE_Z, { 0, 0, -1 }, { -1, 0, 0 }, { 0, -1, 0 } } };
	for(unsigned i = 0; i<6; ++i)
	{
		const Row& row = rows[i];
		SCOPED_TRACE(i);
		EXPECT_EQ(GL::TextureCube::enumerate_faces(i), row.face);
		EXPECT_EQ(GL::TextureCube::get_face_index(row.face), i);
		EXPECT_EQ(as_array(GL::TextureCube::get_face_vector(row.face)), row.direction);
		EXPECT_EQ(as_array(GL::TextureCube::get_face_s_vector(row.face)), row.s);
		EXPECT_EQ(as_array(GL::TextureCube::get_face_t_vector(row.face)), row.t);
	}
}

TEST(TextureCubeFaces, ValuesThatAreNoFaces)
{
	// Both values fall outside the six faces, and each lookup refuses them with invalid_argument.
	for(unsigned value: { 0x8514u, 0x851Bu })
	{
		const auto face = static_cast<GL::TextureCubeFace>(value);
		EXPECT_THROW(GL::TextureCube::get_face_index(face), std::invalid_argument);
		EXPECT_THROW(GL::TextureCube::get_face_s_vector(face), std::invalid_argument);
	}
	try
	{
		// Index 6 is one past the last face. The refusal must be out_of_range, and its message
		// must name the function.
		GL::TextureCube::enumerate_faces(6);
		ADD_FAILURE() << "face 6 accepted";
	}
	catch(const std::out_of_range& error)
	{
		EXPECT_STREQ(error.what(), "TextureCube::enumerate_faces");
	}
}

} // namespace
