// The standard vertex transform with every varying, and fragment helpers for
// texture samples, reflection and fog.
import vyn_interface;

const bool use_diffuse_map = false;
const bool use_normal_map = false;

#pragma VYN stage(vertex)
vec4 get_vertex_position()
{
	return vertex;
}

vec3 get_vertex_normal()
{
	return normal;
}

void transform()
{
	out vec4 eye_vertex = eye_obj_matrix*get_vertex_position();
	gl_Position = projection_matrix*eye_vertex;

	out vec3 eye_normal = eye_obj_normal_matrix*get_vertex_normal();
	vec3 eye_tangent = eye_obj_normal_matrix*tangent;
	vec3 eye_binormal = eye_obj_normal_matrix*binormal;
	out mat3 eye_tbn_matrix = mat3(eye_tangent, eye_binormal, eye_normal);

	// Directions are normalised with a floor under the squared length, so
	// that a vertex at the eye or at a point light gives a zero vector, not NaN.
	out vec3 eye_look_dir = eye_vertex.xyz*inversesqrt(max(dot(eye_vertex.xyz, eye_vertex.xyz), 1.0e-30));
	out vec3 tbn_look_dir = eye_look_dir*eye_tbn_matrix;

	vec4 light_position = light_sources[0].position;
	vec3 light_vector = light_position.xyz-eye_vertex.xyz*light_position.w;
	out vec3 eye_light_dir = light_vector*inversesqrt(max(dot(light_vector, light_vector), 1.0e-30));
	out vec3 tbn_light_dir = eye_light_dir*eye_tbn_matrix;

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
	transform();
	passthrough;
}

#pragma VYN stage(fragment)
vec4 get_diffuse_sample()
{
	if(use_diffuse_map)
		return texture(diffuse_map, texcoord.xy);
	else
		return vec4(1.0);
}

vec3 get_normal_sample()
{
	if(use_normal_map)
		return texture(normal_map, texcoord.xy).xyz*2.0-1.0;
	else
		return vec3(0.0, 0.0, 1.0);
}

vec4 get_environment_sample(vec3 direction)
{
	return texture(environment, direction);
}

vec3 get_reflection(vec3 normal, vec3 look)
{
	vec3 reflect_dir = reflect(look, normal);
	if(use_normal_map)
		reflect_dir = eye_tbn_matrix*reflect_dir;
	return get_environment_sample(env_eye_matrix*reflect_dir).rgb;
}

vec3 apply_fog(vec3 color)
{
	float fog_value = exp(fog_coord*fog_density);
	return mix(fog_color.rgb, color, fog_value);
}
