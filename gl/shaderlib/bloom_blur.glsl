// One direction of the separable bloom blur: 2*size+1 weighted taps.
import postprocess;
import bloom;

#pragma VYN stage(fragment)
void main()
{
	vec4 sum = vec4(0.0);
	for(int i=0; i<=size*2; ++i)
		sum += texture(source, texcoord+delta*float(i-size))*factors[i];
	frag_color = sum;
}
