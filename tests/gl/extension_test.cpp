/*
 * Tests the extension lookup against a fake GL context: which extensions an environment variable
 * or the renderer string disables, how the supported list is read (glGetStringi from GL 3 on, the
 * classic string below it, or under a forced version), and how often each source is queried. The
 * Extension objects at the end get their level from an init function whose calls are counted in
 * globals, so the tests can see what is cached and what is retried.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "gl/extension.h"
#include "gl/extension_requirement.h"
#include "tests/support/gl_fake_context.h"

namespace {

using Vyn::GL::is_disabled;
using Vyn::GL::is_supported;
using Vyn::Test::FakeGLContext;
using Vyn::Test::ScopedEnvironment;

TEST(DisabledExtensions, ComeFromTheVariable)
{
	// Names may be separated by tabs, spaces, CR or LF; an empty or unset variable disables
	// nothing. A disabled extension reads as unsupported even though the context lists it.
	const struct { const char* value; bool storage, legacy; } cases[] = {
		{ "GL_ARB_texture_storage\tGL_VYN_legacy_features\n", true, true },
		{ " GL_VYN_legacy_features\r\n ", false, true },
		{ "", false, false },
		{ nullptr, false, false } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.value ? c.value : "unset");
		ScopedEnvironment disable("VYNGL_DISABLE_EXTENSIONS", c.value);
		FakeGLContext context;
		context.extensions = { "GL_ARB_texture_storage" };
		EXPECT_EQ(is_disabled("GL_ARB_texture_storage"), c.storage);
		EXPECT_EQ(is_disabled("GL_VYN_legacy_features"), c.legacy);
		EXPECT_EQ(is_supported("GL_ARB_texture_storage"), !c.storage);
	}
}

TEST(DisabledExtensions, RendererWorkaround)
{
	ScopedEnvironment disable("VYNGL_DISABLE_EXTENSIONS", nullptr);
	// Matching of the renderer string is case-sensitive: the lowercase name disables nothing, and
	// neither does llvmpipe or a null string. The uniform-buffer case differs between the two AMD
	// rows at 4.5 and 1.5.
	const struct { const char* renderer; const char* version; bool restart, uniform_buffers; } cases[] = {
		{ "AMD Radeon HD 7800 Series", "4.5", true, false },
		{ "ATI Radeon", "4.5", true, false },
		{ "AMD Custom GPU", "4.5", true, false },
		{ "AMD Radeon HD 7800 Series", "1.5", true, true },
		{ "amd radeon", "1.5", false, false },
		{ "llvmpipe (LLVM 15.0.6, 256 bits)", "1.5", false, false },
		{ nullptr, "1.5", false, false } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.renderer ? c.renderer : "null");
		FakeGLContext context;
		context.version = c.version;
		if(c.renderer)
			context.renderer = c.renderer;
		else
			context.renderer.reset();
		EXPECT_EQ(is_disabled("GL_NV_primitive_restart"), c.restart);
		EXPECT_EQ(is_disabled("GL_VYN_primitive_restart"), c.restart);
		EXPECT_EQ(is_disabled("GL_ARB_uniform_buffer_object"), c.uniform_buffers);
		EXPECT_FALSE(is_disabled("GL_ARB_texture_storage"));
		// Three queries, one read of GL_RENDERER: the renderer string is cached.
		EXPECT_EQ(context.reads_of_string(GL_RENDERER), 1);
	}
}

TEST(SupportedExtensions, ListFromGlGetStringiFromGl3On)
{
	FakeGLContext context;
	context.version = "3.0";
	// The empty entry does not make "" supported, and a prefix of a listed name does not match.
	// One indexed read per entry and one count query show the list is read once for all four
	// queries.
	context.extensions = { "GL_ARB_texture_storage", "", "GL_EXT_bgra" };
	EXPECT_TRUE(is_supported("GL_ARB_texture_storage"));
	EXPECT_TRUE(is_supported("GL_EXT_bgra"));
	EXPECT_FALSE(is_supported(""));
	EXPECT_FALSE(is_supported("GL_ARB_texture"));
	EXPECT_EQ(context.reads_of_string(GL_EXTENSIONS), 0);
	EXPECT_EQ(context.indexed_reads, 3);
	EXPECT_EQ(context.reads_of_integer(GL_NUM_EXTENSIONS), 1);
}

TEST(SupportedExtensions, ClassicStringBelowGl3)
{
	FakeGLContext context;
	context.version = "2.1";
	context.extension_string = "GL_ARB_texture_storage\tGL_EXT_bgra\r\n";
	EXPECT_TRUE(is_supported("GL_ARB_texture_storage"));
	EXPECT_TRUE(is_supported("GL_EXT_bgra"));
	// The CR is a separator, so a name ending in one is not found.
	EXPECT_FALSE(is_supported("GL_EXT_bgra\r"));
	EXPECT_EQ(context.reads_of_string(GL_EXTENSIONS), 1);
	EXPECT_EQ(context.indexed_reads, 0);
}

TEST(SupportedExtensions, ForcedVersionChoosesTheClassicString)
{
	ScopedEnvironment force("VYNGL_FORCE_VERSION", "2.1");
	FakeGLContext context;
	context.version = "4.6";
	context.profile_mask = GL_CONTEXT_CORE_PROFILE_BIT;
	context.extensions = { "GL_ARB_texture_storage" };
	// The forced version makes the lookup use the classic string, which this context does not
	// give, so nothing is supported; the string is read once for both queries.
	context.classic_extension_string = false;
	EXPECT_FALSE(is_supported("GL_ARB_texture_storage"));
	EXPECT_FALSE(is_supported("GL_ARB_texture_storage"));
	EXPECT_EQ(context.reads_of_string(GL_EXTENSIONS), 1);
	EXPECT_EQ(context.indexed_reads, 0);
}

TEST(SupportedExtensions, WithoutGlGetStringiTheListIsEmpty)
{
	FakeGLContext context;
	context.extensions = { "GL_ARB_texture_storage" };
	context.unresolved = { "glGetStringi" };
	EXPECT_FALSE(is_supported("GL_ARB_texture_storage"));
	EXPECT_EQ(context.indexed_reads, 0);
}

// init_calls and init_throws are reset for each test by the fixture; init_level is not, so tests
// set it themselves.
int init_calls = 0;
int init_level = Vyn::GL::Extension::CORE;
bool init_throws = false;

int counting_init()
{
	++init_calls;
	if(init_throws)
		throw std::runtime_error("no context");
	return init_level;
}

bool is_offered(const Vyn::GL::Extension& extension)
{
	return static_cast<bool>(extension);
}

class ExtensionObject: public testing::Test
{
protected:
	void SetUp() override
	{
		init_calls = 0;
		init_throws = false;
	}
};

// Any level above zero counts as offered; two queries cost one init call, so the level is cached.
TEST_F(ExtensionObject, RunsItsInitFunctionOnce)
{
	for(int level: { Vyn::GL::Extension::UNSUPPORTED, Vyn::GL::Extension::EXTENSION, Vyn::GL::Extension::CORE })
	{
		SCOPED_TRACE(level);
		init_calls = 0;
		init_level = level;
		const Vyn::GL::Extension extension("GL_VYN_test", counting_init);
		EXPECT_EQ(is_offered(extension), level > 0);
		EXPECT_EQ(is_offered(extension), level > 0);
		EXPECT_EQ(init_calls, 1);
	}
}

// A throwing init is not cached: the next query calls it again, and that result is kept, giving
// two calls for three queries.
TEST_F(ExtensionObject, ThrowingInitIsRetried)
{
	init_level = Vyn::GL::Extension::CORE;
	init_throws = true;
	const Vyn::GL::Extension extension("GL_VYN_test", counting_init);
	EXPECT_THROW(is_offered(extension), std::runtime_error);
	init_throws = false;
	EXPECT_TRUE(extension);
	EXPECT_TRUE(extension);
	EXPECT_EQ(init_calls, 2);
}

// Requirements reuse the cached level; a missing extension throws unsupported_extension whose
// message is the extension's name.
TEST_F(ExtensionObject, RequirementThrowsTheExtensionName)
{
	init_level = Vyn::GL::Extension::EXTENSION;
	const Vyn::GL::Extension present("GL_VYN_present", counting_init);
	EXPECT_NO_THROW(Vyn::GL::ExtensionRequirement{ present });
	EXPECT_NO_THROW(Vyn::GL::ExtensionRequirement{ present });
	EXPECT_EQ(init_calls, 1);

	init_level = Vyn::GL::Extension::UNSUPPORTED;
	const Vyn::GL::Extension missing("GL_VYN_missing", counting_init);
	try
	{
		Vyn::GL::ExtensionRequirement requirement(missing);
		ADD_FAILURE() << "no exception";
	}
	catch(const Vyn::GL::unsupported_extension& error)
	{
		EXPECT_STREQ(error.what(), "GL_VYN_missing");
	}
}

} // namespace
