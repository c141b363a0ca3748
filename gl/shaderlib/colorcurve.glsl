// Tone mapping: exposure, brightness response with desaturation of what went
// beyond white, then a per-channel output curve.
import postprocess;

uniform sampler1D curve;
uniform ToneMapping
{
	float exposure;
	vec3 brightness_response;
};

#pragma VYN stage(fragment)
void main()
{
	vec4 incoming = texture(source, texcoord);
	float maxc = max(incoming.r, max(incoming.g, incoming.b));
	if(maxc>0.0)
	{
		vec3 saturated = incoming.rgb/maxc;
		maxc = pow(maxc*exposure+brightness_response.y, brightness_response.x)-brightness_response.z;
		float c = min(maxc, 1.0);
		float minc = min(saturated.r, min(saturated.g, saturated.b));
		// A grey input has nothing left to desaturate (and 1.0-minc is 0).
		float desaturation = 0.0;
		if(minc<1.0)
			desaturation = min((maxc-c)/(1.0-minc), 1.0);
		incoming.rgb = mix(saturated, vec3(1.0), desaturation)*c;
	}
	frag_color = vec4(texture(curve, incoming.r).r, texture(curve, incoming.g).r, texture(curve, incoming.b).r, incoming.a);
}
