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
