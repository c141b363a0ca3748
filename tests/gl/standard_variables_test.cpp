/*
 * Checks ProgramBuilder's table of standard variables, and how a builder evaluates a condition
 * string against its features. row renders one entry as text, with "-" for a null expression or
 * null flags, so whole entries can be compared at once. The scope checks walk all 100 rows in five
 * contiguous ranges.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "gl/program_builder.h"
#include "tests/support/gl_fake_context.h"

using namespace Vyn;
using GL::ProgramBuilder;
using Vyn::Test::FakeGLContext;

namespace {

std::string text(const char* field)
{
	// A null field is shown as "-" so that an absent value reads differently from an empty one.
	return field ? field : "-";
}

// Row n of the table (counted from 1) as "SCOPE, name, type, expression, flags".
std::string row(unsigned n)
{
	// Indexed by the scope's value, so this order must match the enum, with 0 left unnamed.
	static const char* const scopes[] = { "", "TYPE", "FUNCTION", "UNIFORM", "ATTRIBUTE", "VERTEX", "GEOMETRY", "FRAGMENT" };
	const ProgramBuilder::StandardVariable& var = ProgramBuilder::standard_variables[n-1];
	return std::string(scopes[var.scope])+", "+var.name+", "+var.type+", "+text(var.expression)+", "+text(var.flags);
}

TEST(StandardVariablesTest, TableHoldsTheHundredRows)
{
	// ASSERT stops the test before any row is indexed if the count differs.
	ASSERT_EQ(ProgramBuilder::standard_variable_count, 100u);
	EXPECT_EQ(row(3), "FRAGMENT, frag_color, vec4, vec4(mix(fog_color.rgb, incoming_color.rgb, fog_value), incoming_color.a), f");
	EXPECT_EQ(row(39), "FRAGMENT, l_sky_specular, float, pow((1.0-pow(clamp(dot(zzz_reflect_dir, zzz_sky_dir)-horizon_limit,"
		" -1.0, 0.0), 2.0)), material.shininess/2.0), -");
	EXPECT_EQ(row(57), "VERTEX, gl_ClipDistance[i], float, dot(eye_vertex, clip_planes[i].equation), c");
	EXPECT_EQ(row(89), "UNIFORM, Lighting::light_sources, LightSourceParameters[MAX_LIGHTS], gl_LightSource[i], -");
	EXPECT_EQ(row(100), "TYPE, ClipPlane, struct { vec4 equation; }, -, -");

	// Fragment values, vertex values, attributes, uniforms, then types.
	const struct { unsigned first, last; ProgramBuilder::VariableScope scope; } ranges[] = {
		{ 1, 55, ProgramBuilder::FRAGMENT }, { 56, 71, ProgramBuilder::VERTEX }, { 72, 77, ProgramBuilder::ATTRIBUTE },
		{ 78, 97, ProgramBuilder::UNIFORM }, { 98, 100, ProgramBuilder::TYPE } };
	// The ranges run 1–55, 56–71, 72–77, 78–97 and 98–100, so every row is checked exactly once.
	for(const auto& range: ranges)
		for(unsigned n = range.first; n<=range.last; ++n)
			EXPECT_EQ(ProgramBuilder::standard_variables[n-1].scope, range.scope) << "row " << n;
}

TEST(StandardVariablesTest, ConditionsReadLeftToRightWithoutPrecedence)
{
	FakeGLContext context;
	struct Case
	{
		const char* flags;         // which features are on
		const char* condition;
		bool result;
	};
	const Case cases[] = {
		{ "", nullptr, true },
		{ "", "", true },
		{ "", "!e!l", true },
		{ "e", "!e!l", false },
		{ "l", "!e!l", false },
		{ "l", "m!l", false },
		{ "m", "m!l", true },
		{ "ml", "m!l", false },
		// "!y|e" is (not y) or e.
		{ "", "!y|e", true },
		{ "ye", "!y|e", true },
		{ "y", "!y|e", false },
		{ "e", "!y|e", true },
		{ "y", "y!e", true },
		{ "ye", "y!e", false },
		// A character other than "!", "|" and "&" makes the next letter count for nothing.
		{ "m", "m+t", true },
		{ "t", "m+t", false },
		{ "mt", "m&t", true },
		{ "m", "m&t", false },
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(std::string(c.flags)+" / "+text(c.condition));
		ProgramBuilder::StandardFeatures features;
		features.material = std::strchr(c.flags, 'm');
		features.texture = std::strchr(c.flags, 't');
		// "y" switches lighting on as well as skylight, so a skylight case is also a lit one.
		features.lighting = std::strchr(c.flags, 'l') || std::strchr(c.flags, 'y');
		features.skylight = std::strchr(c.flags, 'y');
		features.reflection = std::strchr(c.flags, 'e');
		ProgramBuilder builder(features);
		// Terms written side by side must all hold: with "ml", "m!l" fails because l is on. A "|"
		// ends one side, so "!y|e" holds with "e" alone. For "m+t", the t counts for nothing, so
		// the result follows m only.
		EXPECT_EQ(builder.evaluate_flags(c.condition), c.result);
	}
}

} // namespace
