// Lit, shadowed and fogged ground: the built-in single-pass surface with its
// diffuse map tiled by a detail scale and tinted.
import singlepass;

const bool use_lighting = true;
const bool use_diffuse_map = true;
const bool use_specular = true;
const bool use_sky = true;
const bool use_fog = true;
const bool use_shadow_map = true;

uniform float detail_scale;
uniform vec3 tint;

#pragma VYN stage(fragment)
vec4 get_diffuse_sample()
{
	return texture(diffuse_map, texcoord.xy*detail_scale)*vec4(tint, 1.0);
}
