// A complete single-pass surface shader, lit or unlit, with feature switches.
import vyn_interface;

const bool use_diffuse_map = false;
const bool use_normal_map = false;
const bool use_vertex_color = false;
const bool use_lighting = false;
const bool use_specular = false;
const bool use_sky = false;
const bool use_fog = false;
const bool use_shadow_map = false;
const bool use_environment_map = false;

#pragma VYN stage(vertex)
vec4 get_vertex_position()
{
	return vertex;
}

vec3 get_vertex_normal()
{
	return normal;
}

void singlepass_transform_and_lighting()
{
	out vec4 eye_vertex = eye_obj_matrix*get_vertex_position();
	gl_Position = projection_matrix*eye_vertex;

	out vec3 eye_normal = eye_obj_normal_matrix*get_vertex_normal();
	vec3 eye_tangent = eye_obj_normal_matrix*tangent;
	vec3 eye_binormal = eye_obj_normal_matrix*binormal;
	out mat3 eye_tbn_matrix = mat3(eye_tangent, eye_binormal, eye_normal);

	// Directions are normalised with a floor under the squared length, so
	// that a vertex at the eye or at a point light gives a zero vector, not NaN.
	out vec3 incident_dir = eye_vertex.xyz*inversesqrt(max(dot(eye_vertex.xyz, eye_vertex.xyz), 1.0e-30));
	vec4 light_position = light_sources[0].position;
	vec3 light_vector = light_position.xyz-eye_vertex.xyz*light_position.w;
	vec3 eye_light_dir = light_vector*inversesqrt(max(dot(light_vector, light_vector), 1.0e-30));
	if(use_normal_map)
	{
		incident_dir = incident_dir*eye_tbn_matrix;
		eye_light_dir = eye_light_dir*eye_tbn_matrix;
	}
	out vec3 light_dir = eye_light_dir;

	out vec3 tbn_zenith_dir = eye_zenith_dir*eye_tbn_matrix;
	out vec3 shadow_coord = (shd_eye_matrix*eye_vertex).xyz;
	out float fog_coord = eye_vertex.z;

	// gl_ClipDistance is unsized, and GLSL indexes an unsized array only with
	// constants: one statement per plane, up to the eight clip distances that
	// every implementation offers. Planes beyond max_clip_planes are removed
	// with their conditions.
	if(max_clip_planes>0)
		gl_ClipDistance[0] = dot(eye_vertex, clip_planes[0].equation);
	if(max_clip_planes>1)
		gl_ClipDistance[1] = dot(eye_vertex, clip_planes[1].equation);
	if(max_clip_planes>2)
		gl_ClipDistance[2] = dot(eye_vertex, clip_planes[2].equation);
	if(max_clip_planes>3)
		gl_ClipDistance[3] = dot(eye_vertex, clip_planes[3].equation);
	if(max_clip_planes>4)
		gl_ClipDistance[4] = dot(eye_vertex, clip_planes[4].equation);
	if(max_clip_planes>5)
		gl_ClipDistance[5] = dot(eye_vertex, clip_planes[5].equation);
	if(max_clip_planes>6)
		gl_ClipDistance[6] = dot(eye_vertex, clip_planes[6].equation);
	if(max_clip_planes>7)
		gl_ClipDistance[7] = dot(eye_vertex, clip_planes[7].equation);
}

void main()
{
	singlepass_transform_and_lighting();
	passthrough;
}

#pragma VYN stage(fragment)
vec3 normal;
vec4 diffuse_sample;

vec4 get_diffuse_sample()
{
	return texture(diffuse_map, texcoord.xy);
}

vec3 get_normal_sample()
{
	return texture(normal_map, texcoord.xy).xyz*2.0-1.0;
}

vec4 get_environment_sample(vec3 direction)
{
	return texture(environment, direction);
}

vec3 singlepass_lighting()
{
	// float() takes the compared depth from the vec4 of older shadow lookups too.
	float shadow_intensity = mix(1.0, float(texture(shadow, shadow_coord)), shadow_darkness);

	vec3 ambient_light = ambient_color.rgb;
	if(use_sky)
	{
		vec3 zenith = eye_zenith_dir;
		if(use_normal_map)
			zenith = tbn_zenith_dir;
		ambient_light += (dot(normal, zenith)*0.5+0.5)*sky_color.rgb;
	}

	// Zero vectors stay zero instead of turning into NaN: a light straight
	// along the view direction has no half vector.
	vec3 n_light_dir = light_dir*inversesqrt(max(dot(light_dir, light_dir), 1.0e-30));
	float diffuse_intensity = max(dot(normal, n_light_dir), 0.0);
	if(use_shadow_map)
		diffuse_intensity *= shadow_intensity;
	vec3 diffuse_light = diffuse_intensity*light_sources[0].diffuse.rgb;

	vec3 half_vector = light_dir-incident_dir;
	vec3 half_vec = half_vector*inversesqrt(max(dot(half_vector, half_vector), 1.0e-30));
	// pow(0, 0) is undefined: no alignment gives no highlight whatever the shininess.
	float alignment = max(dot(half_vec, normal), 0.0);
	float specular_intensity = alignment>0.0 ? pow(alignment, material.shininess) : 0.0;
	if(use_shadow_map)
		specular_intensity *= shadow_intensity;
	vec3 specular_light = specular_intensity*light_sources[0].specular.rgb;

	vec3 result = material.ambient.rgb*ambient_light+material.diffuse.rgb*diffuse_light;
	if(use_diffuse_map)
		result *= diffuse_sample.rgb;
	if(use_specular)
		result += material.specular.rgb*specular_light;
	return result;
}

float singlepass_transparency()
{
	float alpha = material.diffuse.a;
	if(use_diffuse_map)
		alpha *= diffuse_sample.a;
	return alpha;
}

vec3 singlepass_reflection()
{
	vec3 reflect_dir = reflect(incident_dir, normal);
	if(use_normal_map)
		reflect_dir = eye_tbn_matrix*reflect_dir;
	return get_environment_sample(env_eye_matrix*reflect_dir).rgb;
}

vec4 singlepass_color()
{
	vec4 result = vec4(1.0);
	if(use_vertex_color)
		result *= color;
	if(use_diffuse_map)
		result *= get_diffuse_sample();
	return result;
}

void main()
{
	if(use_normal_map)
		normal = get_normal_sample();
	else
		normal = eye_normal*inversesqrt(max(dot(eye_normal, eye_normal), 1.0e-30));
	diffuse_sample = get_diffuse_sample();

	vec4 final_color;
	if(use_lighting)
		final_color = vec4(singlepass_lighting(), singlepass_transparency());
	else
		final_color = singlepass_color();
	if(use_environment_map)
		final_color.rgb += singlepass_reflection();
	if(use_fog)
	{
		float fog_value = exp(fog_coord*fog_density);
		final_color.rgb = mix(fog_color.rgb, final_color.rgb, fog_value);
	}
	frag_color = final_color;
}
