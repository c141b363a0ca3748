// Something for every optimisation: constant conditions, functions to inline
// under operators, dead writes, unused declarations, helpers with out
// parameters and swizzled writes.
const bool debug = false;
const float level = 0.5;
struct Unused { float a; };
uniform float never_set;

float half_sum() { return 0.25+0.25; }
float difference() { return 0.75-0.5; }
vec2 pair() { return vec2(0.2, 0.4)+vec2(0.1); }
void split(in vec4 v, out vec3 rgb, inout float a) { rgb = v.rgb; a = a*v.a; }
float unused_helper(float x) { return x*never_set; }

#pragma VYN stage(vertex)
layout(location=0) in vec4 position;
void main()
{
	float scale = 1.0;
	if(level>0.75)
		scale = 2.0;
	gl_Position = vec4(position.xyz*scale, 1.0);
}

#pragma VYN stage(fragment)
layout(location=0) out vec4 color;
void main()
{
	vec4 result;
	result = vec4(1.0);
	if(debug)
	{
		result = vec4(1.0, 0.0, 1.0, 1.0);
	}
	else if(level<1.0)
	{
		float shade = 2.0*half_sum();
		result.r = shade-difference();
	}
	for(int i = 0; i<0; ++i)
		result = vec4(0.0);
	vec3 rgb;
	float a = 1.0;
	split(vec4(result.r, -pair().y, 0.6, 0.5), rgb, a);
	result.gb = vec2(-rgb.g, rgb.b);
	result.a = a+0.5;
	color = result;
}
