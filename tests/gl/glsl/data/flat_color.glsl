// One constant colour over the whole target.
const vec4 tint = vec4(0.25, 0.5, 0.75, 1.0);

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
	color = tint;
}
