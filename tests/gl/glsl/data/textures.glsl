// Texture lookups on a sampler with nothing bound, which reads as black: the
// legacy conversion renames the call by the sampler's type.
uniform sampler2D picture;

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
	vec4 seen = texture(picture, vec2(0.5));
	color = vec4(seen.rgb+vec3(0.5), 1.0);
}
