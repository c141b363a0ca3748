// An unlit surface shader: diffuse texture, vertex colour and fog.
import vyn_interface;
import common;

const bool use_vertex_color = false;
const bool use_fog = false;

#pragma VYN stage(fragment)
vec4 get_diffuse_color()
{
	vec4 result = get_diffuse_sample();
	if(use_vertex_color)
		result *= color;
	return result;
}

void main()
{
	vec4 surface_color = get_diffuse_color();
	if(use_fog)
		surface_color.rgb = apply_fog(surface_color.rgb);
	frag_color = surface_color;
}
