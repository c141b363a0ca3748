// What the printed program must still mean: a braced inner "if" keeps the
// "else" from it, a call reads the global its function reads, a local does
// not capture the name of an inlined expression, and "2e1-" is a
// subtraction.  Nothing sets the uniform t, which reads as 0.
uniform float t;
float g;
float scaled(float k) { return g*k; }
float get_t() { return t; }

#pragma VYN stage(vertex)
layout(location=0) in vec4 position;
layout(location=1) in vec4 tint;
void main()
{
	out float level = tint.r;
	gl_Position = position;
}

#pragma VYN stage(fragment)
layout(location=0) out vec4 color;
void main()
{
	float r = (2e1-level*100.0)*0.01;
	if(level>0.0)
	{
		if(level>0.5)
			r = 1.0;
	}
	else
		r = 0.5;
	g = 0.25;
	float a = scaled(2.0);
	g = 3.0;
	float t = 0.25;
	color = vec4(r, a, get_t()+t, 1.0);
}
