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
