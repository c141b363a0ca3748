// The versions and profile of the harness's context in each matrix entry.
#include "gl/version.h"

#include <map>
#include <string>

#include "tests/support/gl_test.h"

namespace {

using Vyn::GL::Version;
using VersionGLTest = Vyn::Test::GLTest;

// What one matrix entry's context should report: its GL and GLSL versions and whether it has the
// compatibility profile.
struct Expected
{
	Version gl;
	Version glsl;
	bool compatibility;
};

// Entries not listed here run the default context.
const std::map<std::string, Expected> by_entry = {
	{ "default", { { 4, 5 }, { 4, 50 }, true } },
	{ "gl21", { { 2, 1 }, { 1, 20 }, true } },
	{ "forced21", { { 2, 1 }, { 4, 50 }, true } },
	{ "core", { { 4, 5 }, { 4, 50 }, false } },
	{ "glsl130", { { 4, 5 }, { 1, 30 }, true } } };

TEST_F(VersionGLTest, ContextOfTheMatrixEntry)
{
	const auto found = by_entry.find(Vyn::Test::gl_matrix_entry());
	// An entry missing from the table is checked against the default row.
	const Expected& expected = (found != by_entry.end() ? found->second : by_entry.at("default"));
	// Major and minor are compared separately, so a failure names the part that differs.
	EXPECT_EQ(Vyn::GL::get_gl_version().major, expected.gl.major);
	EXPECT_EQ(Vyn::GL::get_gl_version().minor, expected.gl.minor);
	EXPECT_EQ(Vyn::GL::get_glsl_version().major, expected.glsl.major);
	EXPECT_EQ(Vyn::GL::get_glsl_version().minor, expected.glsl.minor);
	EXPECT_EQ(Vyn::GL::is_compatibility_context(), expected.compatibility);
}

} // namespace
