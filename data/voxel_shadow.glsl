// Voxel cubes as the shadow camera sees them; only their depth is kept.
import voxel_common;

#pragma VYN stage(fragment)
void main()
{
	frag_color = vec4(g_color.rgb, 1.0);
}
