// Blurs the occlusion term over the 4x4 neighbours of similar depth and
// darkens the source image by it.
import postprocess;
import ambientocclusion;

#pragma VYN stage(fragment)
void main()
{
	vec3 center = unproject(vec3(vertex.xy, texture(depth, texcoord).r));
	float min_depth = project(vec3(center.xy, center.z+occlusion_radius*0.1)).z;
	float max_depth = project(vec3(center.xy, center.z-occlusion_radius*0.1)).z;
	vec2 tex_scale = 1.0/vec2(textureSize(occlusion, 0));
	float sum = 0.0;
	float count = 0.0;
	for(int i=0; i<4; ++i)
	{
		for(int j=0; j<4; ++j)
		{
			vec2 offset = vec2(float(i)-1.5, float(j)-1.5)*tex_scale;
			float sample_depth = texture(depth, texcoord+offset).r;
			if(sample_depth>=min_depth && sample_depth<=max_depth)
			{
				sum += texture(occlusion, texcoord+offset).r;
				count += 1.0;
			}
		}
	}
	// Without a counted neighbour there is no occlusion to apply.
	float visibility = 1.0;
	if(count>0.0)
		visibility = min(sum*2.0/count, 1.0);
	vec4 src = texture(source, texcoord);
	frag_color = vec4(src.rgb*mix(1.0, visibility, darkness), src.a);
}
