// Text from a distance-field font: the glyph edge lies where the field is 0.5.
import vyn_interface;

uniform vec4 text_color;
uniform float edge_softness;

#pragma VYN stage(vertex)
void main()
{
	out vec2 glyph_coord = texcoord.xy;
	gl_Position = projection_matrix*eye_obj_matrix*vertex;
}

#pragma VYN stage(fragment)
void main()
{
	float field = texture(diffuse_map, glyph_coord).r;
	float width = max(fwidth(field)*edge_softness, 0.001);
	float coverage = smoothstep(0.5-width, 0.5+width, field);
	frag_color = vec4(text_color.rgb, text_color.a*coverage);
}
