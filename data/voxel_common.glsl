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
