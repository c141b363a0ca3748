// The OpenGL extensions the engine knows, and the entry points beyond OpenGL 1.1
// that their init functions load.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include "gl/extension.h"

namespace Vyn {
namespace GL {

// Each object is named after its extension without the "GL_" prefix, which the
// system GL headers take as macros; the GL_VYN_ names are the engine's own
// pseudo-extensions for features tied to versions and profiles only.
extern const Extension ARB_multitexture;
extern const Extension ARB_direct_state_access;
extern const Extension EXT_blend_minmax;
extern const Extension ARB_fragment_shader;
extern const Extension ARB_vertex_shader;
extern const Extension EXT_texture_sRGB;
extern const Extension OES_mapbuffer;
extern const Extension NV_primitive_restart;
extern const Extension ARB_pixel_buffer_object;
extern const Extension ARB_geometry_shader4;
extern const Extension ARB_texture_cube_map;
extern const Extension EXT_gpu_shader4;
extern const Extension EXT_texture_array;
extern const Extension OES_texture_stencil8;
extern const Extension EXT_framebuffer_blit;
extern const Extension ARB_shader_objects;
extern const Extension VYN_buffer_control;
extern const Extension EXT_framebuffer_multisample;
extern const Extension EXT_texture3D;
extern const Extension ARB_uniform_buffer_object;
extern const Extension VYN_primitive_restart;
extern const Extension ARB_vertex_array_object;
extern const Extension ARB_texture_storage;
extern const Extension ARB_texture_rg;
extern const Extension ARB_vertex_buffer_object;
extern const Extension EXT_bgra;
extern const Extension ARB_depth_buffer_float;
extern const Extension EXT_draw_range_elements;
extern const Extension ARB_texture_float;
extern const Extension VYN_legacy_features;
extern const Extension ARB_depth_texture;
extern const Extension VYN_clipping;
extern const Extension ARB_draw_buffers;
extern const Extension EXT_framebuffer_object;
extern const Extension EXT_blend_subtract;
extern const Extension OES_required_internalformat;
extern const Extension ARB_map_buffer_range;
extern const Extension EXT_texture_filter_anisotropic;
extern const Extension SGIS_generate_mipmap;
extern const Extension ARB_shadow;
extern const Extension VYN_texture1D;
extern const Extension EXT_unpack_subimage;
extern const Extension ARB_texture_swizzle;

// Null until their extension's object is evaluated and found supported; then
// the address the platform lookup gave, untested.
#define VYN_GL_ENTRY(extension, type, name) extern type name;
#define VYN_GL_ENTRY_AS(extension, type, name, extension_name) extern type name;
#define VYN_GL_ENTRY_CORE_ONLY(extension, type, name) extern type name;
#include "gl/detail/entry_points.inc"
#undef VYN_GL_ENTRY
#undef VYN_GL_ENTRY_AS
#undef VYN_GL_ENTRY_CORE_ONLY

} // namespace GL
} // namespace Vyn
