/*
 * Defines the engine's Extension objects, the global function pointers they load, and the constant
 * tables that the shared evaluator reads. Each object's init function forwards the object itself
 * to Detail::evaluate_extension. There the object is matched with its row of clauses and with its
 * entries, and each entry's store and load functions write and read the global pointer. The header
 * include of entry_points.inc and the two includes here expand one list three times: as
 * declarations, as null definitions, and as table entries. Keeping pointers and table rows
 * generated from the same source keeps them in step.
 */
#include "gl/extensions.h"

#include "gl/detail/extension_table.h"

namespace Vyn {
namespace GL {

namespace {

// InitFunc takes no arguments, so the object is carried as a template argument instead; each
// Extension gets its own instantiation that hands the evaluator exactly that object.
template<const Extension& extension>
int init()
{
	return Detail::evaluate_extension(extension);
}

// One instantiation per global pointer. It casts the untyped address to the pointer's own function
// type and writes it into that global, so the table can set any pointer through the same
// ProcAddress signature.
template<auto& pointer>
void store(ProcAddress address)
{
	pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(address);
}

// The counterpart of store: reads the global's current value back as an untyped ProcAddress.
template<auto& pointer>
ProcAddress load()
{
	return reinterpret_cast<ProcAddress>(pointer);
}

} // namespace

// constinit forces these objects to be initialised at compile time, so code in other translation
// units can use them during its own static initialisation without an ordering problem. Naming the
// object inside its own initialiser is allowed because only its address is taken.
constinit const Extension ARB_multitexture("GL_ARB_multitexture", init<ARB_multitexture>);
constinit const Extension ARB_direct_state_access("GL_ARB_direct_state_access", init<ARB_direct_state_access>);
constinit const Extension EXT_blend_minmax("GL_EXT_blend_minmax", init<EXT_blend_minmax>);
constinit const Extension ARB_fragment_shader("GL_ARB_fragment_shader", init<ARB_fragment_shader>);
constinit const Extension ARB_vertex_shader("GL_ARB_vertex_shader", init<ARB_vertex_shader>);
constinit const Extension EXT_texture_sRGB("GL_EXT_texture_sRGB", init<EXT_texture_sRGB>);
constinit const Extension OES_mapbuffer("GL_OES_mapbuffer", init<OES_mapbuffer>);
constinit const Extension NV_primitive_restart("GL_NV_primitive_restart", init<NV_primitive_restart>);
constinit const Extension ARB_pixel_buffer_object("GL_ARB_pixel_buffer_object", init<ARB_pixel_buffer_object>);
constinit const Extension ARB_geometry_shader4("GL_ARB_geometry_shader4", init<ARB_geometry_shader4>);
constinit const Extension ARB_texture_cube_map("GL_ARB_texture_cube_map", init<ARB_texture_cube_map>);
constinit const Extension EXT_gpu_shader4("GL_EXT_gpu_shader4", init<EXT_gpu_shader4>);
constinit const Extension EXT_texture_array("GL_EXT_texture_array", init<EXT_texture_array>);
constinit const Extension OES_texture_stencil8("GL_OES_texture_stencil8", init<OES_texture_stencil8>);
constinit const Extension EXT_framebuffer_blit("GL_EXT_framebuffer_blit", init<EXT_framebuffer_blit>);
constinit const Extension ARB_shader_objects("GL_ARB_shader_objects", init<ARB_shader_objects>);
constinit const Extension VYN_buffer_control("GL_VYN_buffer_control", init<VYN_buffer_control>);
constinit const Extension EXT_framebuffer_multisample("GL_EXT_framebuffer_multisample", init<EXT_framebuffer_multisample>);
constinit const Extension EXT_texture3D("GL_EXT_texture3D", init<EXT_texture3D>);
constinit const Extension ARB_uniform_buffer_object("GL_ARB_uniform_buffer_object", init<ARB_uniform_buffer_object>);
constinit const Extension VYN_primitive_restart("GL_VYN_primitive_restart", init<VYN_primitive_restart>);
constinit const Extension ARB_vertex_array_object("GL_ARB_vertex_array_object", init<ARB_vertex_array_object>);
constinit const Extension ARB_texture_storage("GL_ARB_texture_storage", init<ARB_texture_storage>);
constinit const Extension ARB_texture_rg("GL_ARB_texture_rg", init<ARB_texture_rg>);
constinit const Extension ARB_vertex_buffer_object("GL_ARB_vertex_buffer_object", init<ARB_vertex_buffer_object>);
constinit const Extension EXT_bgra("GL_EXT_bgra", init<EXT_bgra>);
constinit const Extension ARB_depth_buffer_float("GL_ARB_depth_buffer_float", init<ARB_depth_buffer_float>);
constinit const Extension EXT_draw_range_elements("GL_EXT_draw_range_elements", init<EXT_draw_range_elements>);
constinit const Extension ARB_texture_float("GL_ARB_texture_float", init<ARB_texture_float>);
constinit const Extension VYN_legacy_features("GL_VYN_legacy_features", init<VYN_legacy_features>);
constinit const Extension ARB_depth_texture("GL_ARB_depth_texture", init<ARB_depth_texture>);
constinit const Extension VYN_clipping("GL_VYN_clipping", init<VYN_clipping>);
constinit const Extension ARB_draw_buffers("GL_ARB_draw_buffers", init<ARB_draw_buffers>);
constinit const Extension EXT_framebuffer_object("GL_EXT_framebuffer_object", init<EXT_framebuffer_object>);
constinit const Extension EXT_blend_subtract("GL_EXT_blend_subtract", init<EXT_blend_subtract>);
constinit const Extension OES_required_internalformat("GL_OES_required_internalformat", init<OES_required_internalformat>);
constinit const Extension ARB_map_buffer_range("GL_ARB_map_buffer_range", init<ARB_map_buffer_range>);
constinit const Extension EXT_texture_filter_anisotropic("GL_EXT_texture_filter_anisotropic", init<EXT_texture_filter_anisotropic>);
constinit const Extension SGIS_generate_mipmap("GL_SGIS_generate_mipmap", init<SGIS_generate_mipmap>);
constinit const Extension ARB_shadow("GL_ARB_shadow", init<ARB_shadow>);
constinit const Extension VYN_texture1D("GL_VYN_texture1D", init<VYN_texture1D>);
constinit const Extension EXT_unpack_subimage("GL_EXT_unpack_subimage", init<EXT_unpack_subimage>);
constinit const Extension ARB_texture_swizzle("GL_ARB_texture_swizzle", init<ARB_texture_swizzle>);

// The first expansion here defines every pointer declared extern in the header, and all three
// entry forms start out null.
#define VYN_GL_ENTRY(extension, type, name) type name = nullptr;
#define VYN_GL_ENTRY_AS(extension, type, name, extension_name) type name = nullptr;
#define VYN_GL_ENTRY_CORE_ONLY(extension, type, name) type name = nullptr;
#include "gl/detail/entry_points.inc"
#undef VYN_GL_ENTRY
#undef VYN_GL_ENTRY_AS
#undef VYN_GL_ENTRY_CORE_ONLY

namespace Detail {

namespace {

// Names for the row's second field. Only the NV_primitive_restart and
// EXT_texture_filter_anisotropic rows pass NO_DISABLED_TEST.
constexpr bool DISABLED_TEST = true;
constexpr bool NO_DISABLED_TEST = false;

// Gives the third argument of gl a readable name at the call site, as in gl(1, 1, deprecated(3,
// 2)).
constexpr Version deprecated(unsigned short major, unsigned short minor)
{
	return Version(major, minor);
}

// A version test: no extension name, the minimum version major.minor, and a deprecation version
// that defaults to Version(). VYN_legacy_features, VYN_clipping and SGIS_generate_mipmap's core
// clause are the rows that give one, 3.2 in each case.
constexpr ClauseTest gl(unsigned short major, unsigned short minor, Version deprecated_version = Version())
{
	return { nullptr, Version(major, minor), deprecated_version };
}

// A name test: both version fields are left as Version(), so the test rests on the extension name
// alone.
constexpr ClauseTest named(const char* extension)
{
	return { extension, Version(), Version() };
}

// Records the tests and how many of them are filled, at level CORE with an empty suffix. For
// example, core(gl(1, 3)) holds one test, so its count is 1.
template<typename... Tests>
constexpr Clause core(Tests... tests)
{
	return { { tests... }, sizeof...(tests), Extension::CORE, "" };
}

// Like core, but at level EXTENSION with the suffix given. For example, extension("EXT", gl(1, 1),
// named("GL_EXT_framebuffer_object")) in the OES_texture_stencil8 row holds two tests with the
// suffix "EXT".
template<typename... Tests>
constexpr Clause extension(const char* suffix, Tests... tests)
{
	return { { tests... }, sizeof...(tests), Extension::EXTENSION, suffix };
}

// Stores the object's address, the disabled-test flag and the clause count. For example,
// ARB_multitexture has two clauses: a 1.3 context matches core(gl(1, 3)) and gets CORE, while an
// older one listing GL_ARB_multitexture gets EXTENSION with the suffix "ARB". Rows with only core
// clauses, such as ARB_direct_state_access (name first, then 4.5), can never reach EXTENSION.
// EXT_texture_filter_anisotropic and NV_primitive_restart have only an extension clause and can
// never reach CORE. OES_mapbuffer is tested through the name GL_ARB_vertex_buffer_object.
template<typename... Clauses>
constexpr ExtensionRow row(const Extension& object, bool disabled_test, Clauses... clauses)
{
	return { &object, disabled_test, { clauses... }, sizeof...(clauses) };
}

// Clauses are tried in order; the first that holds decides the level and the
// names loaded. GL_NV_primitive_restart's entry points carry their own names.
constexpr ExtensionRow rows[] = {
	row(ARB_multitexture, DISABLED_TEST, core(gl(1, 3)), extension("ARB", named("GL_ARB_multitexture"))),
	row(ARB_direct_state_access, DISABLED_TEST, core(named("GL_ARB_direct_state_access")), core(gl(4, 5))),
	row(EXT_blend_minmax, DISABLED_TEST, core(gl(1, 4)), extension("EXT", named("GL_EXT_blend_minmax"))),
	row(ARB_fragment_shader, DISABLED_TEST, core(gl(2, 0)), extension("ARB", named("GL_ARB_fragment_shader"))),
	row(ARB_vertex_shader, DISABLED_TEST, core(gl(2, 0)), extension("ARB", named("GL_ARB_vertex_shader"))),
	row(EXT_texture_sRGB, DISABLED_TEST, core(gl(2, 1)), extension("EXT", named("GL_EXT_texture_sRGB"))),
	row(OES_mapbuffer, DISABLED_TEST, core(gl(1, 5)), extension("ARB", named("GL_ARB_vertex_buffer_object"))),
	row(NV_primitive_restart, NO_DISABLED_TEST, extension("", named("GL_NV_primitive_restart"))),
	row(ARB_pixel_buffer_object, DISABLED_TEST, core(gl(2, 1)), extension("ARB", named("GL_ARB_pixel_buffer_object"))),
	row(ARB_geometry_shader4, DISABLED_TEST, core(gl(3, 2)), extension("ARB", named("GL_ARB_geometry_shader4"))),
	row(ARB_texture_cube_map, DISABLED_TEST, core(gl(1, 3)), extension("ARB", named("GL_ARB_texture_cube_map"))),
	row(EXT_gpu_shader4, DISABLED_TEST, core(gl(3, 0)), extension("EXT", named("GL_EXT_gpu_shader4"))),
	row(EXT_texture_array, DISABLED_TEST, core(gl(3, 0)), extension("EXT", named("GL_EXT_texture_array"))),
	row(OES_texture_stencil8, DISABLED_TEST, core(named("GL_ARB_texture_stencil8")), core(gl(3, 0)), extension("EXT", gl(1, 1), named("GL_EXT_framebuffer_object"))),
	row(EXT_framebuffer_blit, DISABLED_TEST, core(named("GL_ARB_framebuffer_object")), core(gl(3, 0)), extension("EXT", named("GL_EXT_framebuffer_blit"))),
	row(ARB_shader_objects, DISABLED_TEST, core(gl(2, 0)), extension("ARB", named("GL_ARB_shader_objects"))),
	row(VYN_buffer_control, DISABLED_TEST, core(gl(1, 0))),
	row(EXT_framebuffer_multisample, DISABLED_TEST, core(named("GL_ARB_framebuffer_object")), core(gl(3, 0)), extension("EXT", named("GL_EXT_framebuffer_multisample"))),
	row(EXT_texture3D, DISABLED_TEST, core(gl(1, 2)), extension("EXT", named("GL_EXT_texture3D"))),
	row(ARB_uniform_buffer_object, DISABLED_TEST, core(named("GL_ARB_uniform_buffer_object")), core(gl(3, 1))),
	row(VYN_primitive_restart, DISABLED_TEST, core(gl(3, 1))),
	row(ARB_vertex_array_object, DISABLED_TEST, core(named("GL_ARB_vertex_array_object")), core(gl(3, 0)), extension("APPLE", named("GL_APPLE_vertex_array_object"))),
	row(ARB_texture_storage, DISABLED_TEST, core(named("GL_ARB_texture_storage")), core(gl(4, 2))),
	row(ARB_texture_rg, DISABLED_TEST, core(named("GL_ARB_texture_rg")), core(gl(3, 0))),
	row(ARB_vertex_buffer_object, DISABLED_TEST, core(gl(1, 5)), extension("ARB", named("GL_ARB_vertex_buffer_object"))),
	row(EXT_bgra, DISABLED_TEST, core(gl(1, 2)), extension("EXT", named("GL_EXT_bgra"))),
	row(ARB_depth_buffer_float, DISABLED_TEST, core(named("GL_ARB_depth_buffer_float")), core(gl(3, 0))),
	row(EXT_draw_range_elements, DISABLED_TEST, core(gl(1, 2)), extension("EXT", named("GL_EXT_draw_range_elements"))),
	row(ARB_texture_float, DISABLED_TEST, core(gl(3, 0)), extension("ARB", named("GL_ARB_texture_float"))),
	row(VYN_legacy_features, DISABLED_TEST, core(gl(1, 1, deprecated(3, 2)))),
	row(ARB_depth_texture, DISABLED_TEST, core(gl(1, 4)), extension("ARB", named("GL_ARB_depth_texture"))),
	row(VYN_clipping, DISABLED_TEST, core(gl(1, 1, deprecated(3, 2)))),
	row(ARB_draw_buffers, DISABLED_TEST, core(gl(2, 0)), extension("ARB", named("GL_ARB_draw_buffers"))),
	row(EXT_framebuffer_object, DISABLED_TEST, core(named("GL_ARB_framebuffer_object")), core(gl(3, 0)), extension("EXT", named("GL_EXT_framebuffer_object"))),
	row(EXT_blend_subtract, DISABLED_TEST, core(gl(1, 4)), extension("EXT", named("GL_EXT_blend_subtract"))),
	row(OES_required_internalformat, DISABLED_TEST, core(gl(1, 4)), extension("EXT", named("GL_EXT_texture"), named("GL_ARB_depth_texture"))),
	row(ARB_map_buffer_range, DISABLED_TEST, core(named("GL_ARB_map_buffer_range")), core(gl(3, 0))),
	row(EXT_texture_filter_anisotropic, NO_DISABLED_TEST, extension("EXT", named("GL_EXT_texture_filter_anisotropic"))),
	row(SGIS_generate_mipmap, DISABLED_TEST, core(gl(1, 4, deprecated(3, 2))), extension("SGIS", named("GL_SGIS_generate_mipmap"))),
	row(ARB_shadow, DISABLED_TEST, core(gl(1, 4)), extension("ARB", named("GL_ARB_shadow"))),
	row(VYN_texture1D, DISABLED_TEST, core(gl(1, 1)), extension("EXT", gl(1, 0), named("GL_ARB_internalformat_query2"), named("GL_EXT_subtexture"))),
	row(EXT_unpack_subimage, DISABLED_TEST, core(gl(1, 1))),
	row(ARB_texture_swizzle, DISABLED_TEST, core(named("GL_ARB_texture_swizzle")), core(gl(3, 3)), extension("EXT", named("GL_EXT_texture_swizzle"))),
};

// The second expansion makes one entry per pointer. Each holds its Extension, its name as a
// string, an extension-specific name from VYN_GL_ENTRY_AS or nullptr, a core-only flag set by
// VYN_GL_ENTRY_CORE_ONLY, and the store and load pair bound to that very global.
constexpr EntryPoint entries[] = {
#define VYN_GL_ENTRY(extension, type, name) { &extension, #name, nullptr, false, store<name>, load<name> },
#define VYN_GL_ENTRY_AS(extension, type, name, extension_name) { &extension, #name, extension_name, false, store<name>, load<name> },
#define VYN_GL_ENTRY_CORE_ONLY(extension, type, name) { &extension, #name, nullptr, true, store<name>, load<name> },
#include "gl/detail/entry_points.inc"
#undef VYN_GL_ENTRY
#undef VYN_GL_ENTRY_AS
#undef VYN_GL_ENTRY_CORE_ONLY
};

} // namespace

// The spans view static constant arrays, so they stay valid for the whole program.
std::span<const ExtensionRow> extension_rows()
{
	return rows;
}

std::span<const EntryPoint> entry_points()
{
	return entries;
}

} // namespace Detail
} // namespace GL
} // namespace Vyn
