// A geometry stage between the two others, forwarding every vertex.
#pragma VYN stage(vertex)
layout(location=0) in vec4 position;
layout(location=1) in vec3 tint;
void main()
{
	gl_Position = position;
	passthrough;
}

#pragma VYN stage(geometry)
layout(triangles) in;
layout(triangle_strip, max_vertices=3) out;
void main()
{
	for(int i = 0; i<3; ++i)
	{
		passthrough[i];
		EmitVertex();
	}
}

#pragma VYN stage(fragment)
layout(location=0) out vec4 color;
void main()
{
	color = vec4(tint, 1.0);
}
