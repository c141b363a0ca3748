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
