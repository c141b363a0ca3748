// A light source: colours, homogeneous position, spot and attenuation, and its data-file loader.
#include "gl/light.h"

#include <cmath>
#include <stdexcept>

#include <GL/gl.h>

#include "gl/detail/degrees.h"
#include "gl/detail/vector_math.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/light_unit.h"
#include "gl/program_data.h"
#include "strings/format.h"

namespace Vyn::GL {

namespace {

using Vector3 = Light::Vector3;

Vector3 negated(const Vector3& v)
{
	return Vector3(-v[0], -v[1], -v[2]);
}

// GL light enums are consecutive, so unit 2 maps to GL_LIGHT0+2, which is GL_LIGHT2.
GLenum gl_light(unsigned unit)
{
	return GL_LIGHT0+unit;
}

// The largest spot exponent the fixed-function GL takes.
constexpr float max_spot_exponent = 128.0f;

} // namespace

Light::~Light()
{
	// A light may sit on several units; each round empties one, and the loop ends once find_unit
	// finds none.
	while(LightUnit* unit = LightUnit::find_unit(this))
	{
		unit->set_light(nullptr);
		glDisable(gl_light(unit->index));
	}
}

void Light::set_diffuse(const Color& c)
{
	diffuse = c;
	update_parameter(DIFFUSE);
}

void Light::set_specular(const Color& c)
{
	specular = c;
	update_parameter(SPECULAR);
}

void Light::set_position(const Vector4& p)
{
	position = p;
	// A directional light shines opposite its position vector: the default (0, 0, 1, 0) shines
	// along (0, 0, −1). A positional light keeps shining along its spot direction.
	if(position[3]==0.0f)
		shine_direction = negated(Detail::divided_by_length(Vector3(p[0], p[1], p[2])));
	rebuild_matrix();
	update_parameter(POSITION);
}

void Light::set_spot_direction(const Vector3& d)
{
	spot_direction = Detail::divided_by_length(d);
	// A directional light's shine direction follows its position instead.
	if(position[3]!=0.0f)
		shine_direction = spot_direction;
	rebuild_matrix();
	update_parameter(SPOT_DIRECTION);
}

void Light::set_spot_exponent(float e)
{
	// Written negated so that NaN, which fails every comparison, is refused too.
	if(!(e>=0.0f && e<=max_spot_exponent))
		throw std::invalid_argument("Light::set_spot_exponent");
	spot_exponent = e;
	update_parameter(SPOT_EXPONENT);
}

void Light::set_spot_cutoff(float angle)
{
	// Accepts [0, π/2] or exactly π; NaN needs its own test because it fails every comparison.
	if(angle<0.0f || (angle>1.5707964f && angle!=3.1415927f) || std::isnan(angle))
		throw std::invalid_argument("Light::set_spot_cutoff");
	spot_cutoff = angle;
	update_parameter(SPOT_CUTOFF);
}

void Light::set_spot_cutoff_degrees(float degrees)
{
	set_spot_cutoff(Detail::radians_from_degrees(degrees));
}

void Light::disable_spot_cutoff()
{
	// π goes to GL as 180 degrees, the value for an uncut light.
	spot_cutoff = 3.1415927f;
	update_parameter(SPOT_CUTOFF);
}

void Light::set_attenuation(float constant, float linear, float quadratic)
{
	if(!(constant>=0.0f && linear>=0.0f && quadratic>=0.0f))
		throw std::invalid_argument("Light::set_attenuation");
	attenuation = Vector3(constant, linear, quadratic);
	update_parameter(ATTENUATION);
}

// Column-major: m[12..15] is the translation column, taken with its w, and m[8..10] the z axis,
// which the light faces away from. rebuild_matrix then replaces the stored matrix with one built
// from the position and shine direction.
void Light::set_matrix(const Matrix& m)
{
	matrix = m;
	position = Vector4(m[12], m[13], m[14], m[15]);
	spot_direction = negated(Detail::divided_by_length(Vector3(m[8], m[9], m[10])));
	if(position[3]!=0.0f)
		shine_direction = spot_direction;
	else
		shine_direction = negated(Detail::divided_by_length(Vector3(position[0], position[1], position[2])));
	update_parameter(POSITION|SPOT_DIRECTION);
	rebuild_matrix();
}

void Light::rebuild_matrix()
{
	const Vector3& d = shine_direction;
	// A helper axis not nearly parallel to d: y when d lies mostly along z, z otherwise. For d =
	// (0, 0, −1), right = d×y = (1, 0, 0) and up = right×d = (0, 1, 0), so the rotation part is
	// the identity.
	Vector3 other_axis = (std::fabs(d[2])*20>std::fabs(d[0])+std::fabs(d[1]) ? Vector3(0, 1, 0) : Vector3(0, 0, 1));
	Vector3 right = Detail::divided_by_length(Detail::cross(d, other_axis));
	Vector3 up = Detail::cross(right, d);
	// Columns right, up and −d, so the light looks down its own −z, as set_matrix assumes when it
	// reads the spot direction.
	const float columns[16] =
	{
		right[0], right[1], right[2], 0.0f,
		up[0], up[1], up[2], 0.0f,
		-d[0], -d[1], -d[2], 0.0f,
		position[0], position[1], position[2], position[3]
	};
	matrix = Matrix(columns);
}

void Light::update_shader_data(ProgramData& data, const Matrix& eye, unsigned slot) const
{
	const std::string prefix = format("light_sources[%d]", slot);
	// The eye matrix moves a positional light into eye space; with w = 0 its translation has no
	// effect, so a direction stays a direction.
	data.uniform(prefix+".position", eye*position);
	data.uniform(prefix+".diffuse", diffuse);
	data.uniform(prefix+".specular", specular);
}

void Light::update_parameter(unsigned mask, int unit) const
{
	// Only the unit find_unit returns is updated; an unheld light sends nothing, and its values
	// reach GL when bind_to sends them all.
	if(unit<0)
	{
		const LightUnit* holding = LightUnit::find_unit(this);
		if(!holding)
			return;
		unit = holding->index;
	}

	GLenum light = gl_light(unit);
	if(mask&DIFFUSE)
		glLightfv(light, GL_DIFFUSE, &diffuse.r);
	if(mask&SPECULAR)
		glLightfv(light, GL_SPECULAR, &specular.r);
	if(mask&POSITION)
		glLightfv(light, GL_POSITION, &position[0]);
	if(mask&SPOT_DIRECTION)
		glLightfv(light, GL_SPOT_DIRECTION, &spot_direction[0]);
	if(mask&SPOT_EXPONENT)
		glLightf(light, GL_SPOT_EXPONENT, spot_exponent);
	if(mask&SPOT_CUTOFF)
		glLightf(light, GL_SPOT_CUTOFF, static_cast<float>(spot_cutoff*57.29577951308232));
	if(mask&ATTENUATION)
	{
		glLightf(light, GL_CONSTANT_ATTENUATION, attenuation[0]);
		glLightf(light, GL_LINEAR_ATTENUATION, attenuation[1]);
		glLightf(light, GL_QUADRATIC_ATTENUATION, attenuation[2]);
	}
}

void Light::bind_to(unsigned unit) const
{
	// A static local, built on the first call; if building it throws, the next call tries again.
	static ExtensionRequirement legacy(VYN_legacy_features);
	// Binding a light again to the unit already holding it sends nothing.
	if(!LightUnit::get_unit(unit).set_light(this))
		return;
	glEnable(gl_light(unit));
	update_parameter(ALL, unit);
}

void Light::unbind_from(unsigned unit)
{
	if(LightUnit::get_unit(unit).set_light(nullptr))
		glDisable(gl_light(unit));
}

const Light* Light::current(unsigned unit)
{
	return LightUnit::get_unit(unit).light;
}


Light::Loader::Loader(Light& light):
	DataFile::ObjectLoader<Light>(light)
{
	// Each keyword forwards to a setter, so values from a file pass the same checks and throw the
	// same errors.
	add("attenuation", &Loader::attenuation);
	add("diffuse", &Loader::diffuse);
	add("position", &Loader::position);
	add("specular", &Loader::specular);
	add("spot_direction", &Loader::spot_direction);
	add("spot_exponent", &Loader::spot_exponent);
	add("spot_cutoff", &Loader::spot_cutoff);
}

void Light::Loader::attenuation(float constant, float linear, float quadratic)
{
	obj.set_attenuation(constant, linear, quadratic);
}

void Light::Loader::diffuse(float r, float g, float b)
{
	// Colours read from a file are always opaque.
	obj.set_diffuse(Color(r, g, b, 1.0f));
}

void Light::Loader::position(float x, float y, float z, float w)
{
	obj.set_position(Vector4(x, y, z, w));
}

void Light::Loader::specular(float r, float g, float b)
{
	obj.set_specular(Color(r, g, b, 1.0f));
}

void Light::Loader::spot_direction(float x, float y, float z)
{
	obj.set_spot_direction(Vector3(x, y, z));
}

void Light::Loader::spot_exponent(float e)
{
	obj.set_spot_exponent(e);
}

void Light::Loader::spot_cutoff(float degrees)
{
	obj.set_spot_cutoff_degrees(degrees);
}

} // namespace Vyn::GL
