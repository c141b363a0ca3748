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
