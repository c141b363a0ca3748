// Attribute and fragment-output locations given in the source.
#pragma VYN stage(vertex)
layout(location=0) in vec4 position;
layout(location=3) in vec3 tint;
void main()
{
	gl_Position = position;
	passthrough;
}

#pragma VYN stage(fragment)
layout(location=1) out vec4 second;
void main()
{
	second = vec4(tint, 1.0);
}
