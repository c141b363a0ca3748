// A layer of ground mist: drifting noise over a disc, blended by alpha.
import vyn_interface;

uniform sampler2D noise_map;
uniform vec4 mist_color;
uniform vec2 drift;

#pragma VYN stage(vertex)
void main()
{
	out vec2 mist_coord = texcoord.xy;
	out float mist_edge = color.a;
	gl_Position = projection_matrix*eye_obj_matrix*vertex;
}

#pragma VYN stage(fragment)
void main()
{
	float n = texture(noise_map, mist_coord+drift).r*texture(noise_map, mist_coord*2.3-drift*0.7).r;
	frag_color = vec4(mist_color.rgb, mist_color.a*n*mist_edge);
}
