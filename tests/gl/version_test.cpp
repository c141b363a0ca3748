/*
 * Checks how Version parses and compares version text and how the context queries build on it,
 * using a FakeGLContext whose version strings and profile mask each case sets, and
 * ScopedEnvironment to set VYNGL_FORCE_VERSION and VYNGL_FORCE_GLSL_VERSION. The queries read each
 * string from a context once and keep the result, so cases that need other strings create a fresh
 * FakeGLContext inside the loop. A failed read caches nothing, and the profile mask is only
 * queried for versions from 3.0 on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gl/version.h"
#include "strings/lexical_error.h"
#include "tests/support/gl_fake_context.h"

namespace {

using Vyn::GL::Version;
using Vyn::Test::FakeGLContext;
using Vyn::Test::ScopedEnvironment;

void expect_version(const Version& version, unsigned short major, unsigned short minor)
{
	EXPECT_EQ(version.major, major);
	EXPECT_EQ(version.minor, minor);
}

TEST(Version, ReadsTheFirstTwoPieces)
{
	// Only the first two dot-separated pieces count: an empty piece as in 1..5 is skipped, a
	// missing minor is 0, and 65537 wraps in the unsigned short to 1, since 65537 - 65536 = 1.
	const struct { const char* text; unsigned short major, minor; } cases[] = {
		{ "4.6.0", 4, 6 },
		{ "4.60", 4, 60 },
		{ "3.3.1 word", 3, 3 },
		{ "4", 4, 0 },
		{ "1..5", 1, 5 },
		{ "", 0, 0 },
		{ "65537.2", 1, 2 } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.text);
		const Version version(c.text);
		EXPECT_EQ(version.major, c.major);
		EXPECT_EQ(version.minor, c.minor);
	}
}

TEST(Version, RejectsPiecesThatAreNotNumbers)
{
	// A piece that is not a number throws, whether it is the major or the minor.
	EXPECT_THROW(Version("3.x"), Vyn::lexical_error);
	EXPECT_THROW(Version("x.3"), Vyn::lexical_error);
}

TEST(Version, ComparesMajorFirst)
{
	// Major is compared first, so 2.99 is below 3.0 although its minor is larger.
	EXPECT_TRUE(Version(4, 5) >= Version(3, 30));
	EXPECT_TRUE(Version(3, 3) >= Version(3, 3));
	EXPECT_FALSE(Version(3, 2) >= Version(3, 3));
	EXPECT_FALSE(Version(2, 99) >= Version(3, 0));
	EXPECT_TRUE(Version() >= Version());
}

TEST(ContextVersion, StripsTheEsPrefixAndCutsAtTheFirstBlank)
{
	// The OpenGL ES prefix, and for GLSL the OpenGL ES GLSL ES prefix, is removed only when a
	// blank follows it, and the text is cut at the next blank, so Build 27.20 is ignored; in the
	// last case ES3.2 keeps the prefix and fails to parse, which major 0 marks.
	const struct { const char* gl; const char* glsl; unsigned short major, minor, glsl_major, glsl_minor; } cases[] = {
		{ "4.6.0 Build 27.20", "4.60 Build 27.20", 4, 6, 4, 60 },
		{ "OpenGL ES 3.2 build 1", "OpenGL ES GLSL ES 3.00", 3, 2, 3, 0 },
		{ "4.6", "4.60", 4, 6, 4, 60 },
		{ "OpenGL ES3.2", "OpenGL ES GLSL ES3.00", 0, 0, 0, 0 } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.gl);
		FakeGLContext context;
		context.version = c.gl;
		context.glsl_version = c.glsl;
		if(c.major)
		{
			expect_version(Vyn::GL::get_gl_version(), c.major, c.minor);
			expect_version(Vyn::GL::get_glsl_version(), c.glsl_major, c.glsl_minor);
		}
		else
		{
			EXPECT_THROW(Vyn::GL::get_gl_version(), Vyn::lexical_error);
			EXPECT_THROW(Vyn::GL::get_glsl_version(), Vyn::lexical_error);
		}
	}
}

TEST(ContextVersion, IsReadOnce)
{
	FakeGLContext context;
	expect_version(Vyn::GL::get_gl_version(), 4, 5);
	context.version = "2.1";
	// The context's string changed after the first query, yet the cached 4.5 is still returned.
	expect_version(Vyn::GL::get_gl_version(), 4, 5);
	Vyn::GL::get_glsl_version();
	Vyn::GL::get_glsl_version();
	// Two queries of each kind still read each string from the context only once.
	EXPECT_EQ(context.reads_of_string(GL_VERSION), 1);
	EXPECT_EQ(context.reads_of_string(GL_SHADING_LANGUAGE_VERSION), 1);
}

TEST(ContextVersion, MissingStringThrowsAndCachesNothing)
{
	FakeGLContext context;
	// Resetting the optionals makes the context report no string at all.
	context.version.reset();
	context.glsl_version.reset();
	const struct { const Version& (*query)(); const char* message; } cases[] = {
		{ Vyn::GL::get_gl_version, "OpenGL version not available" },
		{ Vyn::GL::get_glsl_version, "GLSL version not available" } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.message);
		try
		{
			c.query();
			ADD_FAILURE() << "no exception";
		}
		catch(const std::runtime_error& error)
		{
			EXPECT_STREQ(error.what(), c.message);
		}
	}
	// Because the failures cached nothing, the same context now gives the strings set here.
	context.version = "3.3";
	context.glsl_version = "3.30";
	expect_version(Vyn::GL::get_gl_version(), 3, 3);
	expect_version(Vyn::GL::get_glsl_version(), 3, 30);
}

TEST(ContextVersion, ForcingOnlyLowers)
{
	// The forced version replaces the reported one only when it is lower: 3.3 forced on 4.6 gives
	// 3.3, 4.6 forced on 3.3 keeps 3.3, and 4 forced on 4.6 gives 4.0.
	const struct { const char* reported; const char* forced; unsigned short major, minor; } cases[] = {
		{ "4.6", "3.3", 3, 3 },
		{ "3.3", "4.6", 3, 3 },
		{ "3.3", "3.3", 3, 3 },
		{ "4.6", "3.3.1 word", 3, 3 },
		{ "4.6", "4", 4, 0 },
		{ "4.6", "", 4, 6 } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.forced);
		ScopedEnvironment force("VYNGL_FORCE_VERSION", c.forced);
		FakeGLContext context;
		context.version = c.reported;
		expect_version(Vyn::GL::get_gl_version(), c.major, c.minor);
	}
}

TEST(ContextVersion, ForcedTextThatIsNoNumberThrowsEveryTime)
{
	FakeGLContext context;
	{
		ScopedEnvironment force("VYNGL_FORCE_VERSION", "3.x");
		// An unparsable forced version throws on every query instead of being cached, and once the
		// variable is restored the context's own 4.5 is read.
		EXPECT_THROW(Vyn::GL::get_gl_version(), Vyn::lexical_error);
		EXPECT_THROW(Vyn::GL::get_gl_version(), Vyn::lexical_error);
	}
	expect_version(Vyn::GL::get_gl_version(), 4, 5);
}

TEST(ContextVersion, ForcedShadingLanguageVersion)
{
	ScopedEnvironment force("VYNGL_FORCE_GLSL_VERSION", "1.30");
	// Forcing the GLSL version leaves the GL version at the context's 4.5, with
	// VYNGL_FORCE_VERSION given nullptr.
	ScopedEnvironment other("VYNGL_FORCE_VERSION", nullptr);
	FakeGLContext context;
	expect_version(Vyn::GL::get_glsl_version(), 1, 30);
	expect_version(Vyn::GL::get_gl_version(), 4, 5);
}

TEST(CompatibilityContext, QueriesTheProfileFromGl3On)
{
	// Below 3.0 the context counts as compatibility without reading the mask; from 3.0 on the mask
	// is read once for two calls, the compatibility bit wins even beside the core bit, and a
	// context with no mask, as 3.1 here, counts as compatibility.
	const struct { const char* version; std::optional<int> mask; bool compatibility; int queries; } cases[] = {
		{ "2.1", GL_CONTEXT_CORE_PROFILE_BIT, true, 0 },
		{ "4.5", GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, true, 1 },
		{ "4.5", GL_CONTEXT_CORE_PROFILE_BIT, false, 1 },
		{ "4.5", GL_CONTEXT_CORE_PROFILE_BIT | GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, true, 1 },
		{ "3.1", std::nullopt, true, 1 } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.version);
		FakeGLContext context;
		context.version = c.version;
		context.profile_mask = c.mask;
		EXPECT_EQ(Vyn::GL::is_compatibility_context(), c.compatibility);
		EXPECT_EQ(Vyn::GL::is_compatibility_context(), c.compatibility);
		EXPECT_EQ(context.reads_of_integer(GL_CONTEXT_PROFILE_MASK), c.queries);
	}
}

TEST(CompatibilityContext, FollowsTheForcedVersion)
{
	// The forced 2.1 is below 3.0, so the core bit of the real 4.6 context is never read.
	ScopedEnvironment force("VYNGL_FORCE_VERSION", "2.1");
	FakeGLContext context;
	context.version = "4.6";
	context.profile_mask = GL_CONTEXT_CORE_PROFILE_BIT;
	EXPECT_TRUE(Vyn::GL::is_compatibility_context());
	EXPECT_EQ(context.reads_of_integer(GL_CONTEXT_PROFILE_MASK), 0);
}

TEST(VersionSupport, DeprecatedFeaturesNeedACompatibilityContext)
{
	const Version none;
	// A feature needs at least the core version, and once the version also reaches the deprecated
	// one it needs a compatibility profile, the only case that reads the mask; a default Version
	// as deprecated never triggers that, so 4.5 with core 3.0 is supported without a query and 2.1
	// is not.
	const struct { const char* version; int mask; Version core, deprecated; bool supported; int queries; } cases[] = {
		{ "2.1", GL_CONTEXT_CORE_PROFILE_BIT, { 1, 1 }, { 3, 2 }, true, 0 },
		{ "4.5", GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, { 1, 1 }, { 3, 2 }, true, 1 },
		{ "4.5", GL_CONTEXT_CORE_PROFILE_BIT, { 1, 1 }, { 3, 2 }, false, 1 },
		{ "3.1", GL_CONTEXT_CORE_PROFILE_BIT, { 1, 1 }, { 3, 2 }, true, 0 },
		{ "3.2", GL_CONTEXT_CORE_PROFILE_BIT, { 1, 1 }, { 3, 2 }, false, 1 },
		{ "4.5", GL_CONTEXT_CORE_PROFILE_BIT, { 3, 0 }, none, true, 0 },
		{ "2.1", GL_CONTEXT_CORE_PROFILE_BIT, { 3, 0 }, none, false, 0 },
		{ "3.0", GL_CONTEXT_CORE_PROFILE_BIT, { 3, 0 }, none, true, 0 } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(testing::Message() << c.version << " core " << c.core.major << "." << c.core.minor);
		FakeGLContext context;
		context.version = c.version;
		context.profile_mask = c.mask;
		EXPECT_EQ(Vyn::GL::is_supported(c.core, c.deprecated), c.supported);
		EXPECT_EQ(context.reads_of_integer(GL_CONTEXT_PROFILE_MASK), c.queries);
	}
}

TEST(GLApi, IsDesktopOpenGL)
{
	// No context is created for this query.
	EXPECT_EQ(Vyn::GL::get_gl_api(), Vyn::GL::OPENGL);
}

} // namespace
