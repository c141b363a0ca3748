// The full-screen pass under every post-processing program: the quad's
// vertex stage and the fragment output.
uniform sampler2D source;

#pragma VYN stage(vertex)
layout(location=0) in vec4 vertex;

void main()
{
	gl_Position = vertex;
	out vec2 texcoord = vertex.xy*0.5+0.5;
	passthrough;
}

#pragma VYN stage(fragment)
layout(location=0) out vec4 frag_color;
