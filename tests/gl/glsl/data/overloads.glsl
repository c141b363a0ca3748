// Overloads of one name, all written in the module: each keeps its own body
// (the int one is an exact match for f(1)), and a call of an overloaded name
// is not replaced by what one of its functions returns.
float f(int i) { return 0.25; }
float f(float x) { return 0.75; }
float rand(float n) { return n*0.5; }
float rand(vec2 p) { return p.x*p.y; }
float pick(float x) { return x; }
float pick() { return 0.0; }

#pragma VYN stage(vertex)
layout(location=0) in vec4 position;
void main()
{
	gl_Position = position;
}

#pragma VYN stage(fragment)
layout(location=0) out vec4 color;
void main()
{
	color = vec4(f(1), rand(0.5)+rand(vec2(0.5, 0.5)), pick(0.75), 1.0);
}
