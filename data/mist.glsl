// Ground mist: drifting noise on the flat top of a layer that fills the
// moor's hollows up to mist_level, fading out towards mist_radius from the
// centre.  It is drawn over the moor's own mesh, coloured where the view ray
// to each point of the ground crosses the top: the depth it leaves is the
// ground's, so ambient occlusion finds no surface of its own.
import vyn_interface;

uniform sampler2D noise_map;
uniform vec4 mist_color;
uniform vec2 drift;
uniform float mist_level;
uniform float mist_radius;
uniform float mist_scale;

// Moving a point towards the eye keeps its pixel: by this fraction of its
// distance the mist covers the ground's pixels just in front of it.
const float depth_pull = 0.001;

#pragma VYN stage(vertex)
void main()
{
	out vec3 ground_point = vertex.xyz;
	// The eye in object coordinates; the placement and the view are rigid.
	out vec3 eye_point = -(eye_obj_matrix[3].xyz*mat3(eye_obj_matrix));
	vec4 eye_vertex = eye_obj_matrix*vertex;
	gl_Position = projection_matrix*vec4(eye_vertex.xyz*(1.0-depth_pull), eye_vertex.w);
}

#pragma VYN stage(fragment)
void main()
{
	float above = eye_point.y-mist_level;
	float below = mist_level-ground_point.y;
	float alpha = 0.0;
	// Seen only where the ray crosses the top between the eye and the ground.
	if(above*below>0.0)
	{
		vec3 top = mix(eye_point, ground_point, above/(above+below));
		vec2 coord = top.xz/mist_scale+0.5;
		float n = texture(noise_map, coord+drift).r*texture(noise_map, coord*2.3-drift*0.7).r;
		float edge = max(1.0-length(top.xz)/mist_radius, 0.0);
		alpha = mist_color.a*n*edge;
	}
	frag_color = vec4(mist_color.rgb, alpha);
}
