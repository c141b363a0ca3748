/*
 * Checks the extension table against five fake contexts: the level each row evaluates to, the name
 * each entry point loads at that level, and the lookups the fake context records while doing so. A
 * row is evaluated through the extension's bool conversion, after which ExtensionState reports its
 * level as an index into "UEC". The expected_levels, extension_suffixes and shader_object_names
 * tables together give the expected loaded names. Further tests cover the special extension-mode
 * names, disabling rows through the environment, the renderer workaround for primitive restart,
 * and a failed version query leaving a row unevaluated so it can be retried.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "gl/detail/extension_table.h"
#include "gl/extensions.h"
#include "tests/support/gl_fake_context.h"

namespace {

namespace GL = Vyn::GL;
using GL::Detail::EntryPoint;
using GL::Detail::ExtensionState;
using Vyn::Test::FakeGLContext;
using Vyn::Test::ScopedEnvironment;

// One fake context: a label for failure traces, the version string the context reports, its
// profile mask (0 for the old versions) and the extensions it lists.
struct ContextCase
{
	const char* label;
	const char* version;
	int profile_mask;
	std::vector<std::string> extensions;
};

// Each listing only the names that some row's EXTENSION clause tests, or only
// those that give CORE by name.
const ContextCase contexts[] = {
	{ "4.5 compatibility", "4.5 (Compatibility Profile) Mesa", GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, { } },
	{ "4.5 core", "4.5 (Core Profile) Mesa", GL_CONTEXT_CORE_PROFILE_BIT, { } },
	{ "2.1", "2.1 Mesa", GL_CONTEXT_CORE_PROFILE_BIT, { } },
	{ "1.1 with extensions", "1.1", 0, {
		"GL_ARB_multitexture", "GL_EXT_blend_minmax", "GL_ARB_fragment_shader", "GL_ARB_vertex_shader",
		"GL_EXT_texture_sRGB", "GL_ARB_vertex_buffer_object", "GL_NV_primitive_restart",
		"GL_ARB_pixel_buffer_object", "GL_ARB_geometry_shader4", "GL_ARB_texture_cube_map",
		"GL_EXT_gpu_shader4", "GL_EXT_texture_array", "GL_EXT_framebuffer_object", "GL_EXT_framebuffer_blit",
		"GL_ARB_shader_objects", "GL_EXT_framebuffer_multisample", "GL_EXT_texture3D",
		"GL_APPLE_vertex_array_object", "GL_EXT_bgra", "GL_EXT_draw_range_elements", "GL_ARB_texture_float",
		"GL_ARB_depth_texture", "GL_ARB_draw_buffers", "GL_EXT_blend_subtract", "GL_EXT_texture",
		"GL_EXT_texture_filter_anisotropic", "GL_SGIS_generate_mipmap", "GL_ARB_shadow",
		"GL_EXT_texture_swizzle" } },
	{ "1.0 with core-named extensions", "1.0", 0, {
		"GL_ARB_direct_state_access", "GL_ARB_texture_stencil8", "GL_ARB_framebuffer_object",
		"GL_ARB_uniform_buffer_object", "GL_ARB_vertex_array_object", "GL_ARB_texture_storage",
		"GL_ARB_texture_rg", "GL_ARB_depth_buffer_float", "GL_ARB_map_buffer_range", "GL_ARB_texture_swizzle",
		"GL_ARB_internalformat_query2", "GL_EXT_subtexture" } } };

// U unsupported, E extension, C core; one column per context above.
const std::map<std::string, std::string> expected_levels = {
	{ "GL_ARB_multitexture", "CCCEU" },
	{ "GL_ARB_direct_state_access", "CCUUC" },
	{ "GL_EXT_blend_minmax", "CCCEU" },
	{ "GL_ARB_fragment_shader", "CCCEU" },
	{ "GL_ARB_vertex_shader", "CCCEU" },
	{ "GL_EXT_texture_sRGB", "CCCEU" },
	{ "GL_OES_mapbuffer", "CCCEU" },
	{ "GL_NV_primitive_restart", "UUUEU" },
	{ "GL_ARB_pixel_buffer_object", "CCCEU" },
	{ "GL_ARB_geometry_shader4", "CCUEU" },
	{ "GL_ARB_texture_cube_map", "CCCEU" },
	{ "GL_EXT_gpu_shader4", "CCUEU" },
	{ "GL_EXT_texture_array", "CCUEU" },
	{ "GL_OES_texture_stencil8", "CCUEC" },
	{ "GL_EXT_framebuffer_blit", "CCUEC" },
	{ "GL_ARB_shader_objects", "CCCEU" },
	{ "GL_VYN_buffer_control", "CCCCC" },
	{ "GL_EXT_framebuffer_multisample", "CCUEC" },
	{ "GL_EXT_texture3D", "CCCEU" },
	{ "GL_ARB_uniform_buffer_object", "CCUUC" },
	{ "GL_VYN_primitive_restart", "CCUUU" },
	{ "GL_ARB_vertex_array_object", "CCUEC" },
	{ "GL_ARB_texture_storage", "CCUUC" },
	{ "GL_ARB_texture_rg", "CCUUC" },
	{ "GL_ARB_vertex_buffer_object", "CCCEU" },
	{ "GL_EXT_bgra", "CCCEU" },
	{ "GL_ARB_depth_buffer_float", "CCUUC" },
	{ "GL_EXT_draw_range_elements", "CCCEU" },
	{ "GL_ARB_texture_float", "CCUEU" },
	{ "GL_VYN_legacy_features", "CUCCU" },
	{ "GL_ARB_depth_texture", "CCCEU" },
	{ "GL_VYN_clipping", "CUCCU" },
	{ "GL_ARB_draw_buffers", "CCCEU" },
	{ "GL_EXT_framebuffer_object", "CCUEC" },
	{ "GL_EXT_blend_subtract", "CCCEU" },
	{ "GL_OES_required_internalformat", "CCCEU" },
	{ "GL_ARB_map_buffer_range", "CCUUC" },
	{ "GL_EXT_texture_filter_anisotropic", "UUUEU" },
	{ "GL_SGIS_generate_mipmap", "CUCEU" },
	{ "GL_ARB_shadow", "CCCEU" },
	{ "GL_VYN_texture1D", "CCCCE" },
	{ "GL_EXT_unpack_subimage", "CCCCU" },
	{ "GL_ARB_texture_swizzle", "CCUEC" } };

// The suffix of the functions that EXTENSION mode loads, where a row has any.
const std::map<std::string, std::string> extension_suffixes = {
	{ "GL_ARB_multitexture", "ARB" }, { "GL_EXT_blend_minmax", "EXT" }, { "GL_ARB_vertex_shader", "ARB" },
	{ "GL_OES_mapbuffer", "ARB" }, { "GL_NV_primitive_restart", "" }, { "GL_ARB_geometry_shader4", "ARB" },
	{ "GL_EXT_gpu_shader4", "EXT" }, { "GL_EXT_texture_array", "EXT" }, { "GL_EXT_framebuffer_blit", "EXT" },
	{ "GL_ARB_shader_objects", "ARB" }, { "GL_EXT_framebuffer_multisample", "EXT" },
	{ "GL_EXT_texture3D", "EXT" }, { "GL_ARB_vertex_array_object", "APPLE" },
	{ "GL_ARB_vertex_buffer_object", "ARB" }, { "GL_EXT_draw_range_elements", "EXT" },
	{ "GL_ARB_draw_buffers", "ARB" }, { "GL_EXT_framebuffer_object", "EXT" }, { "GL_VYN_texture1D", "EXT" } };

// The shader-object functions whose ARB names differ from the core ones.
const std::map<std::string, std::string> shader_object_names = {
	{ "glAttachShader", "glAttachObjectARB" }, { "glCreateProgram", "glCreateProgramObjectARB" },
	{ "glCreateShader", "glCreateShaderObjectARB" }, { "glDeleteProgram", "glDeleteObjectARB" },
	{ "glDeleteShader", "glDeleteObjectARB" }, { "glDetachShader", "glDetachObjectARB" },
	{ "glGetAttachedShaders", "glGetAttachedObjectsARB" }, { "glGetProgramInfoLog", "glGetInfoLogARB" },
	{ "glGetShaderInfoLog", "glGetInfoLogARB" }, { "glGetProgramiv", "glGetObjectParameterivARB" },
	{ "glGetShaderiv", "glGetObjectParameterivARB" }, { "glUseProgram", "glUseProgramObjectARB" } };

// Scans every entry point and keeps those whose extension is this very object, compared by address
// rather than by name; the result keeps table order.
std::vector<const EntryPoint*> entries_of(const GL::Extension& extension)
{
	std::vector<const EntryPoint*> entries;
	for(const EntryPoint& entry: GL::Detail::entry_points())
		if(entry.extension == &extension)
			entries.push_back(&entry);
	return entries;
}

// What the pointer should hold at the given level; "" for null.
std::string expected_name(const GL::Extension& extension, const EntryPoint& entry, int level)
{
	// Copied into a std::string so the comparisons below are by content and the suffix can be
	// appended.
	const std::string name = entry.name;
	// At core level every entry point loads under its own undecorated name.
	if(level == GL::Extension::CORE)
		return name;
	// glTexImage1D is never loaded below core; for GL_VYN_texture1D at extension level only
	// glTexSubImage1D loads, as glTexSubImage1DEXT.
	if(level == GL::Extension::UNSUPPORTED || name == "glTexImage1D")
		return "";
	// Only the listed shader-object functions are renamed; the others in that row fall through to
	// the ARB suffix, e.g. glUniformMatrix4fv becomes glUniformMatrix4fvARB.
	if(std::string(extension.get_name()) == "GL_ARB_shader_objects" && shader_object_names.count(name))
		return shader_object_names.at(name);
	// at() throws std::out_of_range for a row that reaches extension level without an entry in
	// extension_suffixes, so a new 'E' column needs one. An empty suffix, as for
	// GL_NV_primitive_restart, keeps the name unchanged.
	return name + extension_suffixes.at(extension.get_name());
}

bool is_offered(const GL::Extension& extension)
{
	// The conversion evaluates the row as a side effect if it has not been evaluated yet.
	return static_cast<bool>(extension);
}

int level_of(const GL::Extension& extension)
{
	// The result is discarded; the call is only made so that the row gets evaluated.
	is_offered(extension);
	EXPECT_TRUE(ExtensionState::is_evaluated(extension));
	// 0 unsupported, 1 extension, 2 core, matching the letters of expected_levels.
	return ExtensionState::level(extension);
}

// Equal row and name counts prove that no extension appears twice, and matching
// expected_levels.size() means every row has an expectation.
TEST(ExtensionTable, HoldsEveryExtensionAndEntryPointOnce)
{
	std::set<std::string> names;
	for(const GL::Detail::ExtensionRow& row: GL::Detail::extension_rows())
		names.insert(row.extension->get_name());
	EXPECT_EQ(GL::Detail::extension_rows().size(), 43u);
	EXPECT_EQ(names.size(), 43u);
	EXPECT_EQ(names.size(), expected_levels.size());

	std::set<std::string> pointers;
	for(const EntryPoint& entry: GL::Detail::entry_points())
	{
		pointers.insert(entry.name);
		// Every entry point must belong to one of the table's rows.
		EXPECT_TRUE(names.count(entry.extension->get_name())) << entry.name;
	}
	EXPECT_EQ(GL::Detail::entry_points().size(), 246u);
	// 246 distinct names among 246 entries: no entry point is listed twice.
	EXPECT_EQ(pointers.size(), 246u);
	EXPECT_EQ(entries_of(GL::ARB_direct_state_access).size(), 97u);
	EXPECT_EQ(entries_of(GL::ARB_shader_objects).size(), 40u);
}

TEST(ExtensionTable, EveryRowLoadsItsNamesAtItsLevel)
{
	// Both variables are unset so that neither disabling nor a forced version alters the levels
	// under test.
	ScopedEnvironment disable("VYNGL_DISABLE_EXTENSIONS", nullptr);
	ScopedEnvironment force("VYNGL_FORCE_VERSION", nullptr);
	for(unsigned column = 0; column < std::size(contexts); ++column)
	{
		const ContextCase& c = contexts[column];
		SCOPED_TRACE(c.label);
		// A new fake context for each column, set up from that column's ContextCase.
		FakeGLContext context;
		context.version = c.version;
		context.profile_mask = c.profile_mask;
		context.extensions = c.extensions;
		for(const GL::Detail::ExtensionRow& row: GL::Detail::extension_rows())
		{
			const GL::Extension& extension = *row.extension;
			SCOPED_TRACE(extension.get_name());
			// Cleared per row so that only this row's evaluation and loads are compared.
			context.lookups.clear();
			const int level = level_of(extension);
			// "UEC"[level] turns the level into its letter; e.g. GL_ARB_multitexture in column 3
			// ("1.1 with extensions") must give 'E'.
			EXPECT_EQ("UEC"[level], expected_levels.at(extension.get_name())[column]);

			std::multiset<std::string> expected_lookups;
			for(const EntryPoint* entry: entries_of(extension))
			{
				const std::string name = expected_name(extension, *entry, level);
				// name_of maps the loaded pointer back to the name it was looked up under; a null
				// pointer must match the empty expected name.
				EXPECT_EQ(context.name_of(entry->load()), name) << entry->name;
				// Entry points expected to be null must cause no lookup at all.
				if(!name.empty())
					expected_lookups.insert(name);
			}
			// glGetStringi lookups are removed so only entry-point lookups are compared.
			std::erase(context.lookups, "glGetStringi");
			// A multiset, since two core names can load the same ARB name: glDeleteProgram and
			// glDeleteShader both look up glDeleteObjectARB.
			EXPECT_EQ(std::multiset<std::string>(context.lookups.begin(), context.lookups.end()), expected_lookups);
		}
	}
}

// Takes any function-pointer type and casts it to ProcAddress so name_of can identify it.
std::string loaded_name(const FakeGLContext& context, auto pointer)
{
	return context.name_of(reinterpret_cast<GL::ProcAddress>(pointer));
}

// Uses the 1.1 context listing of column 3, where these rows are at extension level with non-plain
// names.
TEST(ExtensionTable, ExtensionModeSpecialNames)
{
	FakeGLContext context;
	context.version = "1.1";
	context.extensions = contexts[3].extensions;
	// Each row is converted to bool before its pointer is read, so evaluation has loaded the
	// pointer.
	EXPECT_TRUE(GL::OES_mapbuffer);
	EXPECT_EQ(loaded_name(context, GL::glMapBuffer), "glMapBufferARB");
	EXPECT_TRUE(GL::NV_primitive_restart);
	EXPECT_EQ(loaded_name(context, GL::glPrimitiveRestartIndexNV), "glPrimitiveRestartIndexNV");
	EXPECT_TRUE(GL::ARB_shader_objects);
	EXPECT_EQ(loaded_name(context, GL::glDeleteProgram), "glDeleteObjectARB");
	EXPECT_EQ(loaded_name(context, GL::glDeleteShader), "glDeleteObjectARB");
	EXPECT_EQ(loaded_name(context, GL::glUniformMatrix4fv), "glUniformMatrix4fvARB");
	EXPECT_TRUE(GL::ARB_vertex_array_object);
	// GL_ARB_vertex_array_object loads with the APPLE suffix, because the context lists
	// GL_APPLE_vertex_array_object.
	EXPECT_EQ(loaded_name(context, GL::glBindVertexArray), "glBindVertexArrayAPPLE");
}

// Column 4 puts GL_VYN_texture1D at extension level: glTexImage1D stays null while the sub-image
// function loads with the EXT suffix.
TEST(ExtensionTable, OneDimensionalTexturesAsExtensionLoadOnlySubImage)
{
	FakeGLContext context;
	context.version = "1.0";
	context.extensions = contexts[4].extensions;
	EXPECT_TRUE(GL::VYN_texture1D);
	EXPECT_EQ(GL::glTexImage1D, nullptr);
	EXPECT_EQ(loaded_name(context, GL::glTexSubImage1D), "glTexSubImage1DEXT");
}

TEST(ExtensionTable, DisabledRowLoadsNothing)
{
	// The variable holds a space-separated list of row names to treat as unsupported even when the
	// context lists them.
	ScopedEnvironment disable("VYNGL_DISABLE_EXTENSIONS", "GL_ARB_direct_state_access GL_EXT_texture_filter_anisotropic");
	FakeGLContext context;
	context.extensions = { "GL_ARB_direct_state_access", "GL_EXT_texture_filter_anisotropic" };
	EXPECT_FALSE(GL::ARB_direct_state_access);
	EXPECT_FALSE(GL::EXT_texture_filter_anisotropic);
	// Disabled rows cause no lookups whatsoever.
	EXPECT_TRUE(context.lookups.empty());
	EXPECT_EQ(GL::glCreateBuffers, nullptr);
}

// With this renderer string GL_NV_primitive_restart is refused although listed, and the
// GL_VYN_primitive_restart row with it, while an unrelated row such as uniform buffers stays
// offered.
TEST(ExtensionTable, RendererWorkaroundTurnsPrimitiveRestartOff)
{
	FakeGLContext context;
	context.renderer = "AMD Radeon HD 7800 Series";
	context.extensions = { "GL_NV_primitive_restart" };
	EXPECT_FALSE(GL::NV_primitive_restart);
	EXPECT_FALSE(GL::VYN_primitive_restart);
	EXPECT_EQ(GL::glPrimitiveRestartIndex, nullptr);
	EXPECT_TRUE(GL::ARB_uniform_buffer_object);
}

// Without a version string evaluation throws std::runtime_error; the row stays unevaluated and its
// pointer null, so a later conversion tries again.
TEST(ExtensionTable, FailedVersionQueryLeavesTheRowUnevaluated)
{
	FakeGLContext context;
	context.version.reset();
	EXPECT_THROW(is_offered(GL::ARB_multitexture), std::runtime_error);
	EXPECT_FALSE(ExtensionState::is_evaluated(GL::ARB_multitexture));
	EXPECT_EQ(GL::glActiveTexture, nullptr);

	// Once the version is 1.3 the retry succeeds and loads the core name with no suffix.
	context.version = "1.3";
	EXPECT_TRUE(GL::ARB_multitexture);
	EXPECT_EQ(loaded_name(context, GL::glActiveTexture), "glActiveTexture");
}

} // namespace
