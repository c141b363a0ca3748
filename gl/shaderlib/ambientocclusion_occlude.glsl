// The occlusion term: how many of the rotated sample points lie behind the
// stored depth.
import postprocess;
import ambientocclusion;

#pragma VYN stage(fragment)
void main()
{
	// The rotation texture repeats every 4 pixels.
	vec4 rv = texture(rotate, gl_FragCoord.xy/4.0)*2.0-1.0;
	mat3 transform = mat3(rv.x, rv.y, 0.0, rv.z, rv.x, 0.0, 0.0, 0.0, rv.w)*occlusion_radius;
	vec3 center = unproject(vec3(vertex.xy, texture(depth, texcoord).r));
	float min_depth = project(vec3(center.xy, center.z+occlusion_radius)).z;
	float occluded = 0.0;
	float counted = 0.0;
	for(int i=0; i<n_samples; ++i)
	{
		vec3 psp = project(center+transform*sample_points[i]);
		float sample_depth = texture(depth, psp.xy*0.5+0.5).r;
		if(sample_depth>=min_depth)
		{
			counted += 1.0;
			if(sample_depth<psp.z)
				occluded += 1.0;
		}
	}
	// Without a counted sample there is nothing to occlude.
	float visibility = 1.0;
	if(counted>0.0)
		visibility = 1.0-occluded/counted;
	frag_color = vec4(visibility, 0.0, 0.0, 1.0);
}
