// Values handed from the vertex stage: an output declared inside main, and an
// input copied by passthrough and read under its own name.
#pragma VYN stage(vertex)
layout(location=0) in vec4 position;
layout(location=1) in vec3 tint;
void main()
{
	out vec2 coord = position.xy*0.5+0.5;
	gl_Position = position;
	passthrough;
}

#pragma VYN stage(fragment)
layout(location=0) out vec4 color;
void main()
{
	color = vec4(tint.rg*0.5, coord.x*0.0+0.5, 1.0);
}
