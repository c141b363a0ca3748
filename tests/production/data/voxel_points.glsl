// A voxel mesh drawn as its points, coloured, without lighting.
import vyn_interface;

uniform float point_size;

#pragma VYN stage(vertex)
void main()
{
	out vec4 point_color = color;
	gl_Position = projection_matrix*eye_obj_matrix*vertex;
	gl_PointSize = point_size;
}

#pragma VYN stage(fragment)
void main()
{
	frag_color = point_color;
}
