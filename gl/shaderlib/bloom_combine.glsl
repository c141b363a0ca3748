// Mixes the blurred image into the source image.
import postprocess;
import bloom;

#pragma VYN stage(fragment)
void main()
{
	frag_color = mix(texture(source, texcoord), texture(blurred, texcoord), strength);
}
