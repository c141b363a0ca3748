// The light environment of a pass: ambient light, sky, fog and numbered lights, and its data-file loader.
#include "gl/lighting.h"

#include <cmath>
#include <stdexcept>

#include <GL/gl.h>

#include "gl/detail/degrees.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/invalid_operation.h"
#include "gl/light_unit.h"
#include "gl/program_data.h"

namespace Vyn::GL {

namespace {

// The upper left 3×3 of the matrix times the vector.
Matrix::Vector3 rotated(const Matrix& m, const Matrix::Vector3& v)
{
	// With w = 0 the translation column drops out and only the upper left 3×3 acts, as a direction
	// needs.
	Matrix::Vector4 r = m*Matrix::Vector4(v[0], v[1], v[2], 0.0f);
	return Matrix::Vector3(r[0], r[1], r[2]);
}

} // namespace

Lighting::~Lighting()
{
	owned_lights.clear();
	if(is_current())
		unbind();
}

void Lighting::set_fog_density(float d)
{
	// The negated test also rejects NaN, which d<0 would let through.
	if(!(d>=0.0f))
		throw std::invalid_argument("Lighting::set_fog_density");
	fog_density = d;
}

void Lighting::set_fog_half_distance(float x)
{
	if(!(x>0.0f))
		throw std::invalid_argument("Lighting::set_fog_density");
	// pow(0.5, 1/x) is the share left after one unit of distance, and its negative log is ln 2 /
	// x; x = 10 gives about 0.0693, and exp(−0.0693·10) = 0.5 under GL_EXP fog.
	fog_density = -static_cast<float>(std::log(std::pow(0.5, 1.0/x)));
}

void Lighting::attach(unsigned slot, Light& light)
{
	if(slot>=max_slots)
		throw std::out_of_range("Lighting::attach");
	// Gaps are filled with null: attaching slot 5 to an empty lighting gives six slots, 0 to 4
	// empty. detach never shrinks the vector.
	if(slot>=lights.size())
		lights.resize(slot+1, nullptr);
	lights[slot] = &light;
	if(is_current())
		light.bind_to(slot);
}

void Lighting::detach(unsigned slot)
{
	// A slot past the end is already empty, so this returns without throwing.
	if(slot>=lights.size())
		return;
	lights[slot] = nullptr;
	if(is_current())
		Light::unbind_from(slot);
}

Light* Lighting::get_light(unsigned slot) const
{
	return slot<lights.size() ? lights[slot] : nullptr;
}

void Lighting::update_shader_data(ProgramData& data, const Matrix& eye) const
{
	// The zenith is rotated, not transformed, so the eye's translation leaves it unchanged.
	const Vector3 eye_zenith = rotated(eye, zenith_direction);
	data.uniform("ambient_color", ambient);
	data.uniform("sky_color", sky_color);
	data.uniform("eye_zenith_dir", eye_zenith);
	data.uniform("horizon_limit", horizon_angle);
	data.uniform("fog_color", fog_color);
	data.uniform("fog_density", fog_density);
	data.uniform("eye_sky_dir", eye_zenith);
	// Empty slots are skipped; each light gets its own slot number.
	for(unsigned i=0; i<lights.size(); ++i)
		if(lights[i])
			lights[i]->update_shader_data(data, eye, i);
}

void Lighting::bind() const
{
	// The static local checks the requirement on the first call only.
	static ExtensionRequirement legacy(VYN_legacy_features);
	// Checked before set_current, so a failing bind leaves the current lighting and the GL state
	// unchanged.
	if(lights.size()>LightUnit::get_n_units())
		throw invalid_operation("Lighting::bind");
	// Taken before set_current replaces it, because the units and fog the previous lighting left
	// on are cleaned up below.
	const Lighting* previous = current();
	if(!set_current(this))
		return;

	glEnable(GL_LIGHTING);
	// glLightModelfv reads four floats starting at the red channel.
	glLightModelfv(GL_LIGHT_MODEL_AMBIENT, &ambient.r);
	// Empty slots are unbound too, so a light from the previous lighting does not stay on that
	// unit.
	for(unsigned i=0; i<lights.size(); ++i)
	{
		if(lights[i])
			lights[i]->bind_to(i);
		else
			Light::unbind_from(i);
	}

	// Units the previous lighting used beyond this one's slots are turned off; with four slots
	// before and two now, units 2 and 3 are unbound.
	if(previous)
		for(unsigned i=lights.size(); i<previous->lights.size(); ++i)
			Light::unbind_from(i);

	// Zero density means no fog; GL_FOG is disabled only when the previous lighting had turned it
	// on.
	if(fog_density)
	{
		glEnable(GL_FOG);
		glFogi(GL_FOG_MODE, GL_EXP);
		glFogf(GL_FOG_DENSITY, fog_density);
		glFogfv(GL_FOG_COLOR, &fog_color.r);
	}
	else if(previous && previous->fog_density)
		glDisable(GL_FOG);
}

void Lighting::unbind()
{
	// Read before set_current clears it, because the lights and fog to turn off are those of the
	// bound lighting.
	const Lighting* bound = current();
	if(!set_current(nullptr))
		return;
	for(unsigned i=0; i<bound->lights.size(); ++i)
		if(bound->lights[i])
			Light::unbind_from(i);
	glDisable(GL_LIGHTING);
	// bind enables GL_FOG only for a non-zero density, so only then is it disabled here.
	if(bound->fog_density)
		glDisable(GL_FOG);
}


Lighting::Loader::Loader(Lighting& lighting):
	DataFile::ObjectLoader<Lighting>(lighting)
{
	add("ambient", &Loader::ambient);
	add("fog_color", &Loader::fog_color);
	add("fog_density", &Loader::fog_density);
	add("fog_half_distance", &Loader::fog_half_distance);
	add("horizon_angle", &Loader::horizon_angle);
	add("light", &Loader::light);
	add("sky_color", &Loader::sky_color);
	add("zenith_direction", &Loader::zenith_direction);
}

void Lighting::Loader::ambient(float r, float g, float b)
{
	// The file gives three components; alpha is always 1.
	obj.set_ambient(Color(r, g, b, 1.0f));
}

void Lighting::Loader::fog_color(float r, float g, float b)
{
	obj.set_fog_color(Color(r, g, b, 1.0f));
}

void Lighting::Loader::fog_density(float d)
{
	obj.set_fog_density(d);
}

void Lighting::Loader::fog_half_distance(float x)
{
	obj.set_fog_half_distance(x);
}

void Lighting::Loader::horizon_angle(float degrees)
{
	// The file gives degrees; the lighting stores radians.
	obj.set_horizon_angle(Detail::radians_from_degrees(degrees));
}

void Lighting::Loader::light(unsigned slot)
{
	// The light is fully loaded before it is attached; if its statements fail, the unique_ptr
	// deletes it and the lighting is unchanged.
	auto loaded = std::make_unique<Light>();
	Light::Loader loader(*loaded);
	load_sub_with(loader);
	// With the room reserved first, the push_back after attach does not need to allocate. If
	// attach throws, for a slot from max_slots on, loaded still deletes the light, so no slot
	// points to a light the lighting does not own.
	obj.owned_lights.reserve(obj.owned_lights.size()+1);
	obj.attach(slot, *loaded);
	obj.owned_lights.push_back(std::move(loaded));
}

void Lighting::Loader::sky_color(float r, float g, float b)
{
	obj.set_sky_color(Color(r, g, b, 1.0f));
}

void Lighting::Loader::zenith_direction(float x, float y, float z)
{
	obj.set_zenith_direction(Vector3(x, y, z));
}

} // namespace Vyn::GL
