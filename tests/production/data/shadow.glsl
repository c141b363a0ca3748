// Depth only: what the shadow camera sees of a plain mesh.
import vyn_interface;

#pragma VYN stage(vertex)
void main()
{
	gl_Position = projection_matrix*eye_obj_matrix*vertex;
}

#pragma VYN stage(fragment)
void main()
{
	frag_color = vec4(1.0);
}
