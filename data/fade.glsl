// The fade overlay: the finished image blended towards "color" by its alpha.
import postprocess;

uniform sampler2D source;
uniform vec4 color;

#pragma VYN stage(fragment)
void main()
{
	vec4 image = texture(source, texcoord);
	frag_color = vec4(mix(image.rgb, color.rgb, color.a), 1.0);
}
