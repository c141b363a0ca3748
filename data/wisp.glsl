// Will-o'-the-wisps: emissive, drawn additively in the glow pass.
import vyn_interface;

uniform float glow;
uniform vec4 wisp_color;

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
	frag_color = vec4(wisp_color.rgb*wisp_vertex_color.rgb*glow*fog, 1.0);
}
