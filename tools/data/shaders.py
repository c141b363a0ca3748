"""The production's shader modules, in the engine's shading-language dialect.

The built-in modules give the interface (vyn_interface), the lit surface
(singlepass) and the full-screen pass (postprocess); these modules add the
sky, the voxel cubes, the glow and mist layers, the text and the fade."""

FADE = """\
// The fade overlay: the finished image blended towards "color" by its alpha.
import postprocess;

uniform sampler2D source;
uniform vec4 color;

#pragma VYN stage(fragment)
void main()
{
	vec4 image = texture(source, texcoord);
	frag_color = vec4(mix(image.rgb, color.rgb, color.a), 1.0);
}
"""

DISTANCE_FIELD = """\
// Text from a distance-field font: the glyph edge lies where the field is 0.5.
import vyn_interface;

uniform vec4 text_color;
uniform float edge_softness;

#pragma VYN stage(vertex)
void main()
{
	out vec2 glyph_coord = texcoord.xy;
	gl_Position = projection_matrix*eye_obj_matrix*vertex;
}

#pragma VYN stage(fragment)
void main()
{
	float field = texture(diffuse_map, glyph_coord).r;
	float width = max(fwidth(field)*edge_softness, 0.001);
	float coverage = smoothstep(0.5-width, 0.5+width, field);
	frag_color = vec4(text_color.rgb, text_color.a*coverage);
}
"""

SHADOW = """\
// Depth only: what the shadow camera sees of a plain mesh.
import vyn_interface;

#pragma VYN stage(vertex)
void main()
{
	gl_Position = projection_matrix*eye_obj_matrix*vertex;
}

#pragma VYN stage(fragment)
void main()
{
	frag_color = vec4(1.0);
}
"""

MOORLAND = """\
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
"""

SKY = """\
// The sky behind the moor: a colour ramp by height, banded clouds, stars and
// the sun, seen in the direction of each pixel.
import vyn_interface;

uniform sampler1D sky_ramp;
uniform sampler2D star_map;
uniform int star_seed;
uniform int band_count;
uniform float sun_size;
uniform float haze;
uniform ivec2 dither_cell;
uniform ivec2 grain;
uniform vec2 sun_glow;
uniform vec2 horizon_band;
uniform ivec3 star_grid;
uniform ivec3 twinkle;
uniform vec3 sun_direction;
uniform vec3 sun_color;
uniform ivec4 cloud_steps;
uniform ivec4 cloud_shift;
uniform vec4 cloud_color;
uniform vec4 night_color;
uniform int band_kind[4];
uniform float band_height[4];
uniform vec2 band_drift[4];
uniform vec3 band_color[4];
uniform vec4 band_shape[4];
uniform vec2 scatter[3];

#pragma VYN stage(vertex)
void main()
{
	out vec2 screen = vertex.xy;
	gl_Position = vec4(vertex.xy, 0.99999, 1.0);
}

#pragma VYN stage(fragment)
float band(int i, vec3 dir)
{
	float h = dir.y-band_height[i];
	float along = dot(dir.xz, band_drift[i]);
	float wave = sin(along*band_shape[i].x+float(band_kind[i]))*band_shape[i].y;
	return exp(-(h-wave)*(h-wave)*band_shape[i].z)*band_shape[i].w;
}

void main()
{
	vec3 eye_dir = normalize(vec3(screen.x/projection_matrix[0][0], screen.y/projection_matrix[1][1], -1.0));
	vec3 dir = eye_dir*mat3(eye_obj_matrix);
	float height = clamp(dir.y*0.5+0.5, 0.0, 1.0);
	vec3 sky = texture(sky_ramp, height).rgb;
	sky = mix(sky, night_color.rgb, night_color.a*height);
	sky += exp(-abs(dir.y-horizon_band.x)*horizon_band.y)*haze*cloud_color.rgb;
	float clouds = 0.0;
	for(int i=0; i<band_count; ++i)
	{
		float b = band(i, dir);
		clouds += b;
		sky = mix(sky, band_color[i], clamp(b, 0.0, 1.0)*cloud_color.a);
	}
	float sun_angle = max(dot(dir, normalize(sun_direction)), 0.0);
	sky += sun_color*(smoothstep(1.0-sun_size, 1.0-sun_size*0.5, sun_angle)+pow(sun_angle, sun_glow.y)*sun_glow.x);
	for(int i=0; i<3; ++i)
		sky += sun_color*pow(sun_angle, scatter[i].y)*scatter[i].x;
	vec2 cell = floor(gl_FragCoord.xy/vec2(dither_cell));
	vec2 star_coord = dir.xz/(abs(dir.y)+0.2)*vec2(star_grid.xy)/float(star_grid.z);
	float star = texture(star_map, star_coord+vec2(float(star_seed)*0.37, 0.0)).r;
	float steps = float(cloud_steps.x+cloud_steps.y+cloud_steps.z+cloud_steps.w);
	float shift = float(cloud_shift.x*grain.x+cloud_shift.y*grain.y+cloud_shift.z+cloud_shift.w+twinkle.x+twinkle.y+twinkle.z);
	float stars = star*smoothstep(0.3, 0.9, height)*(1.0-clamp(clouds, 0.0, 1.0))*night_color.a;
	float dither = fract(sin(dot(cell, vec2(12.9898, 78.233))+shift)*43758.547)/max(steps, 1.0);
	frag_color = vec4(sky+vec3(stars)+vec3(dither*0.004), 1.0);
}
"""

VOXEL_COMMON = """\
// The points of a voxel mesh become cubes, for the lit and the shadow pass
// alike.  Cubes shrink away near the viewing camera (so it can pass through
// a model); the distance is taken in that camera's eye space in both passes,
// so a shadow always matches the cube that casts it.
import vyn_interface;

uniform float voxel_size;
uniform vec2 near_fade;
uniform mat4 camera_eye_matrix;

#pragma VYN stage(vertex)
layout(location=1) in vec3 voxel_random;

void main()
{
	out vec4 voxel_color = vec4(pow(color.rgb, vec3(2.2)), color.a);
	out vec3 voxel_jitter = voxel_random;
	gl_Position = vertex;
}

#pragma VYN stage(geometry)
layout(points) in;
layout(triangle_strip, max_vertices=24) out;

out vec4 g_color;
out vec3 g_eye_normal;
out vec4 g_eye_vertex;

void emit_face(vec3 center, vec3 normal, vec3 u, vec3 v, float half_size)
{
	g_eye_normal = normalize(eye_obj_normal_matrix*normal);
	g_color = voxel_color[0]*(0.94+0.06*voxel_jitter[0].x);
	for(int i=0; i<4; ++i)
	{
		float a = float(i-i/2*2)*2.0-1.0;
		float b = float(i/2)*2.0-1.0;
		g_eye_vertex = eye_obj_matrix*vec4(center+(normal+u*a+v*b)*half_size, 1.0);
		gl_Position = projection_matrix*g_eye_vertex;
		EmitVertex();
	}
	EndPrimitive();
}

void main()
{
	vec3 center = gl_in[0].gl_Position.xyz;
	vec4 eye_center = eye_obj_matrix*vec4(center, 1.0);
	float distance = -(camera_eye_matrix*eye_center).z;
	float fade = clamp((distance-near_fade.x)/(near_fade.y-near_fade.x), 0.0, 1.0);
	float half_size = voxel_size*fade*0.5;
	if(half_size>0.0)
	{
		emit_face(center, vec3(1.0, 0.0, 0.0), vec3(0.0, 1.0, 0.0), vec3(0.0, 0.0, 1.0), half_size);
		emit_face(center, vec3(-1.0, 0.0, 0.0), vec3(0.0, 0.0, 1.0), vec3(0.0, 1.0, 0.0), half_size);
		emit_face(center, vec3(0.0, 1.0, 0.0), vec3(0.0, 0.0, 1.0), vec3(1.0, 0.0, 0.0), half_size);
		emit_face(center, vec3(0.0, -1.0, 0.0), vec3(1.0, 0.0, 0.0), vec3(0.0, 0.0, 1.0), half_size);
		emit_face(center, vec3(0.0, 0.0, 1.0), vec3(1.0, 0.0, 0.0), vec3(0.0, 1.0, 0.0), half_size);
		emit_face(center, vec3(0.0, 0.0, -1.0), vec3(0.0, 1.0, 0.0), vec3(1.0, 0.0, 0.0), half_size);
	}
}
"""

VOXEL = """\
// Voxel cubes lit by light 0, shadowed, with sky light and fog.
import voxel_common;

#pragma VYN stage(fragment)
void main()
{
	vec3 normal = normalize(g_eye_normal);
	vec4 light = light_sources[0].position;
	vec3 light_dir = normalize(light.xyz-g_eye_vertex.xyz*light.w);
	vec3 shadow_coord = (shd_eye_matrix*g_eye_vertex).xyz;
	float shadow_intensity = mix(1.0, texture(shadow, shadow_coord), shadow_darkness);
	float diffuse = max(dot(normal, light_dir), 0.0)*shadow_intensity;
	vec3 ambient = ambient_color.rgb+(dot(normal, eye_zenith_dir)*0.5+0.5)*sky_color.rgb;
	vec3 lit = material.ambient.rgb*ambient+material.diffuse.rgb*light_sources[0].diffuse.rgb*diffuse;
	vec3 rgb = g_color.rgb*lit;
	float fog = exp(g_eye_vertex.z*fog_density);
	frag_color = vec4(mix(fog_color.rgb, rgb, fog), g_color.a);
}
"""

VOXEL_SHADOW = """\
// Voxel cubes as the shadow camera sees them; only their depth is kept.
import voxel_common;

#pragma VYN stage(fragment)
void main()
{
	frag_color = vec4(g_color.rgb, 1.0);
}
"""

VOXEL_POINTS = """\
// A voxel mesh drawn as its points, coloured, without lighting.
import vyn_interface;

uniform float point_size;

#pragma VYN stage(vertex)
void main()
{
	out vec4 point_color = color;
	gl_Position = projection_matrix*eye_obj_matrix*vertex;
	gl_PointSize = point_size;
}

#pragma VYN stage(fragment)
void main()
{
	frag_color = point_color;
}
"""

WISP = """\
// Will-o'-the-wisps: emissive, drawn additively in the glow pass.
import vyn_interface;

uniform float glow;
uniform vec4 wisp_color;
uniform vec3 halo;

#pragma VYN stage(vertex)
void main()
{
	out vec4 wisp_vertex_color = color;
	out vec4 wisp_eye = eye_obj_matrix*vertex;
	gl_Position = projection_matrix*wisp_eye;
}

#pragma VYN stage(fragment)
void main()
{
	float fog = exp(wisp_eye.z*fog_density);
	vec3 core = wisp_color.rgb*wisp_vertex_color.rgb+halo*(1.0-wisp_vertex_color.g);
	frag_color = vec4(core*glow*fog, 1.0);
}
"""

MIST = """\
// Ground mist: drifting noise on the flat top of a layer that fills the
// moor's hollows up to mist_level, fading out towards mist_radius from the
// centre.  It is drawn over the moor's own mesh, coloured where the view ray
// to each point of the ground crosses the top: the depth it leaves is the
// ground's, so ambient occlusion finds no surface of its own.
import vyn_interface;

uniform sampler2D noise_map;
uniform vec4 mist_color;
uniform vec2 drift;
uniform float mist_level;
uniform float mist_radius;
uniform float mist_scale;

// Moving a point towards the eye keeps its pixel: by this fraction of its
// distance the mist covers the ground's pixels just in front of it.
const float depth_pull = 0.001;

#pragma VYN stage(vertex)
void main()
{
	out vec3 ground_point = vertex.xyz;
	// The eye in object coordinates; the placement and the view are rigid.
	out vec3 eye_point = -(eye_obj_matrix[3].xyz*mat3(eye_obj_matrix));
	vec4 eye_vertex = eye_obj_matrix*vertex;
	gl_Position = projection_matrix*vec4(eye_vertex.xyz*(1.0-depth_pull), eye_vertex.w);
}

#pragma VYN stage(fragment)
void main()
{
	float above = eye_point.y-mist_level;
	float below = mist_level-ground_point.y;
	float alpha = 0.0;
	// Seen only where the ray crosses the top between the eye and the ground.
	if(above*below>0.0)
	{
		vec3 top = mix(eye_point, ground_point, above/(above+below));
		vec2 coord = top.xz/mist_scale+0.5;
		float n = texture(noise_map, coord+drift).r*texture(noise_map, coord*2.3-drift*0.7).r;
		float edge = max(1.0-length(top.xz)/mist_radius, 0.0);
		alpha = mist_color.a*n*edge;
	}
	frag_color = vec4(mist_color.rgb, alpha);
}
"""

LIT_BOX = """\
// Plain lit and shadowed surfaces: the built-in single-pass surface.
import singlepass;

const bool use_lighting = true;
const bool use_shadow_map = true;
"""

BACKDROP = """\
// A two-colour gradient behind the scene, from the bottom of the screen to the top.
import vyn_interface;

uniform vec4 bottom_color;
uniform vec4 top_color;

#pragma VYN stage(vertex)
void main()
{
	out float gradient = vertex.y*0.5+0.5;
	gl_Position = vec4(vertex.xy, 0.99999, 1.0);
}

#pragma VYN stage(fragment)
void main()
{
	frag_color = mix(bottom_color, top_color, gradient);
}
"""
