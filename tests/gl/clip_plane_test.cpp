// Clip-plane equations and their eye-space uniforms, without GL.
#include "gl/clip_plane.h"

#include <gtest/gtest.h>

#include "gl/clipping.h"
#include "gl/program_data.h"
#include "gl/uniform.h"

namespace {

namespace GL = Vyn::GL;
using Vector3 = GL::ClipPlane::Vector3;
using Vector4 = GL::ClipPlane::Vector4;

// Copies the components into a vector so EXPECT_EQ can compare and print a whole equation at once.
std::vector<float> components(const Vector4& v)
{
	return { v[0], v[1], v[2], v[3] };
}

// The four floats stored under the name.
std::vector<float> uniform_of(const GL::ProgramData& data, const std::string& name)
{
	std::vector<float> values(4);
	// store writes into a 16-byte buffer, which is four floats, with a default UniformInfo.
	data.get_uniform(name).store(GL::Program::UniformInfo(), reinterpret_cast<char*>(values.data()), 16);
	return values;
}

TEST(ClipPlaneTest, EquationsFromPointAndNormal)
{
	EXPECT_EQ(components(GL::ClipPlane().get_equation()), (std::vector<float>{ 0, 0, 0, 1 }));
	GL::ClipPlane plane(Vector3(0, 0, 1), Vector3(0, 0, 2));
	// The constructor keeps the normal's length: point (0,0,1), normal (0,0,2), d = −n·p = −2.
	EXPECT_EQ(components(plane.get_equation()), (std::vector<float>{ 0, 0, 2, -2 }));
	plane.set_plane(Vector3(0, 0, 1), Vector3(0, 0, 2));
	EXPECT_EQ(components(plane.get_equation()), (std::vector<float>{ 0, 0, 1, -1 }));
	plane.set_plane(Vector3(1, 2, 0), Vector3(3, 0, 4));
	// set_plane normalises the normal: (3,0,4)/5 = (0.6, 0, 0.8), and d = −(0.6·1 + 0·2 + 0.8·0) =
	// −0.6.
	EXPECT_EQ(components(plane.get_equation()), (std::vector<float>{ 0.6f, 0, 0.8f, -0.6f }));
	plane.set_equation(Vector4(1, 2, 3, 4));
	EXPECT_EQ(components(plane.get_equation()), (std::vector<float>{ 1, 2, 3, 4 }));
	EXPECT_EQ(components(GL::ClipPlane(Vector4(-1, 0, 0, 2)).get_equation()), (std::vector<float>{ -1, 0, 0, 2 }));
}

TEST(ClipPlaneTest, ShaderDataIsTheEquationTimesTheMatrix)
{
	GL::ProgramData data;
	GL::ClipPlane(Vector4(1, 2, 3, 4)).update_shader_data(data, GL::Matrix(), 0);
	EXPECT_EQ(uniform_of(data, "clip_planes[0].equation"), (std::vector<float>{ 1, 2, 3, 4 }));

	// A plane moves with the inverse of the modelview matrix.
	const GL::Matrix modelview = GL::Matrix::translation(Vector3(0, 0, -5));
	// The inverse modelview is passed. The model plane z = 0 lies at eye z = −5, so the equation
	// is (0,0,1,5), stored under index 3.
	GL::ClipPlane(Vector4(0, 0, 1, 0)).update_shader_data(data, modelview.inverse(), 3);
	EXPECT_EQ(uniform_of(data, "clip_planes[3].equation"), (std::vector<float>{ 0, 0, 1, 5 }));

	// Component i is the dot product with column i.
	const float columns[16] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
	GL::ClipPlane(Vector4(1, 0, 0, 1)).update_shader_data(data, GL::Matrix(columns), 12);
	// Column 0 is (1,2,3,4): (1,0,0,1)·(1,2,3,4) = 5. The other columns give 5+8, 9+12 and 13+16.
	EXPECT_EQ(uniform_of(data, "clip_planes[12].equation"), (std::vector<float>{ 5, 13, 21, 29 }));
	// Each index adds its own name, and the three updates used three different indices.
	EXPECT_EQ(data.get_uniform_names().size(), 3u);
}

TEST(ClipPlaneTest, SingularModelviewWritesNothing)
{
	GL::Clipping clipping;
	GL::ProgramData data;
	const float zeros[16] = { };
	// With no plane attached the inversion still happens, and it throws before any uniform is
	// stored.
	EXPECT_THROW(clipping.update_shader_data(data, GL::Matrix(zeros)), Vyn::LinAl::not_invertible);
	EXPECT_TRUE(data.get_uniform_names().empty());
}

} // namespace
