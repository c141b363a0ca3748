// Feature sets of the standard shading model and their data-file keywords.
#include "gl/program_builder.h"

#include "datafile/load_value.h"
#include "gl/version.h"

namespace Vyn::GL {

namespace {

// Legacy means GLSL below 3.00 on OpenGL ES or below 1.30 on desktop; for example, desktop GLSL
// 1.20 counts as legacy.
bool is_legacy_shading_language()
{
	const Version required = get_gl_api()==OPENGL_ES ? Version(3, 0) : Version(1, 30);
	return !(get_glsl_version()>=required);
}

} // namespace

// legacy is decided once, when the features are made.
ProgramBuilder::StandardFeatures::StandardFeatures():
	legacy(is_legacy_shading_language())
{ }

// One letter per enabled feature in a fixed order, so equal features give equal strings: texture,
// lighting, specular and fog give "tlpf". Skylight, specular and normal maps count only with
// lighting, and custom, geometry and the maximums add no letter.
std::string ProgramBuilder::StandardFeatures::create_flags() const
{
	std::string flags;
	if(texture)
		flags += 't';
	if(material)
		flags += 'm';
	if(lighting)
	{
		flags += 'l';
		if(skylight)
			flags += 'y';
		if(specular)
			flags += 'p';
		if(normal_map)
			flags += 'n';
	}
	if(fog)
		flags += 'f';
	if(shadow)
		flags += 's';
	if(reflection)
		flags += 'e';
	if(clipping)
		flags += 'c';
	// Lets the generator write the built-ins of older desktop languages in place.
	if(legacy && get_gl_api()==OPENGL)
		flags += 'g';
	return flags;
}

ProgramBuilder::StandardFeatures::Loader::Loader(StandardFeatures& features):
	DataFile::ObjectLoader<StandardFeatures>(features)
{
	// Each keyword loads the member of the same name.
	add("clipping", &StandardFeatures::clipping);
	add("custom", &StandardFeatures::custom);
	add("fog", &StandardFeatures::fog);
	add("geometry", &StandardFeatures::geometry);
	add("lighting", &StandardFeatures::lighting);
	add("material", &StandardFeatures::material);
	add("max_clip_planes", &StandardFeatures::max_clip_planes);
	add("max_lights", &StandardFeatures::max_lights);
	add("normal_map", &StandardFeatures::normal_map);
	add("reflection", &StandardFeatures::reflection);
	add("shadow", &StandardFeatures::shadow);
	add("skylight", &StandardFeatures::skylight);
	add("specular", &StandardFeatures::specular);
	add("texture", &StandardFeatures::texture);
	// A second keyword for normal_map, so both spellings load the same member.
	add("normalmap", &StandardFeatures::normal_map);
}

} // namespace Vyn::GL
