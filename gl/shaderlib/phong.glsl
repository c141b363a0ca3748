// A Phong surface shader over the standard vertex transform of common.
import vyn_interface;
import common;

const bool use_specular = false;
const bool use_sky = false;
const bool use_fog = false;
const bool use_shadow_map = false;
const bool use_environment_map = false;

#pragma VYN stage(vertex)

#pragma VYN stage(fragment)
vec4 get_diffuse_color()
{
	return material.diffuse*get_diffuse_sample();
}

vec3 phong_ambient(vec3 surface_diffuse)
{
	return ambient_color.rgb*surface_diffuse;
}

vec3 phong_one_light(vec3 light, vec3 normal, vec3 look, vec3 light_color, vec3 surface_diffuse, vec3 surface_specular, float shininess)
{
	vec3 result = light_color*surface_diffuse*max(dot(light, normal), 0.0);
	if(use_specular)
	{
		// pow(0, 0) is undefined: no alignment gives no highlight whatever the shininess.
		float alignment = max(dot(reflect(light, normal), look), 0.0);
		result += light_color*surface_specular*(alignment>0.0 ? pow(alignment, shininess) : 0.0);
	}
	return result;
}

vec3 phong_lighting(vec3 normal, vec3 look, vec3 surface_diffuse, vec3 surface_specular, float shininess)
{
	// Zero vectors stay zero instead of turning into NaN.
	vec3 light_vector = eye_light_dir;
	if(use_normal_map)
		light_vector = tbn_light_dir;
	vec3 light = light_vector*inversesqrt(max(dot(light_vector, light_vector), 1.0e-30));
	return phong_ambient(surface_diffuse)+phong_one_light(light, normal, look, light_sources[0].diffuse.rgb, surface_diffuse, surface_specular, shininess);
}

void main()
{
	vec3 normal;
	vec3 look_vector;
	if(use_normal_map)
	{
		normal = get_normal_sample();
		look_vector = tbn_look_dir;
	}
	else
	{
		normal = eye_normal*inversesqrt(max(dot(eye_normal, eye_normal), 1.0e-30));
		look_vector = eye_look_dir;
	}
	vec3 look = look_vector*inversesqrt(max(dot(look_vector, look_vector), 1.0e-30));
	vec4 surface_diffuse = get_diffuse_color();
	frag_color = vec4(phong_lighting(normal, look, surface_diffuse.rgb, material.specular.rgb, material.shininess), surface_diffuse.a);
}
