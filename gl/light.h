// A light source: colours, homogeneous position, spot and attenuation, and its data-file loader.
#pragma once

#include "datafile/object_loader.h"
#include "gl/color.h"
#include "gl/matrix.h"
#include "gl/placeable.h"

namespace Vyn::GL {

class ProgramData;

/* The placement matrix is derived from the position and the direction the
light shines in.  On the fixed-function path a light sits on GL light units
(LightUnit); every setter sends what it changed to the unit holding the
light, if any.  Setters that refuse a value throw std::invalid_argument naming
themselves and leave the light unchanged. */
class Light: public Placeable
{
public:
	using Vector3 = Matrix::Vector3;
	using Vector4 = Matrix::Vector4;

	class Loader;

	// Bits of update_parameter.
	enum ParameterMask: unsigned
	{
		DIFFUSE = 0x01,
		SPECULAR = 0x02,
		POSITION = 0x04,
		SPOT_DIRECTION = 0x08,
		SPOT_EXPONENT = 0x10,
		SPOT_CUTOFF = 0x20,
		ATTENUATION = 0x40,
		ALL = 0xFF
	};

private:
	Color diffuse = { 1.0f, 1.0f, 1.0f, 1.0f };
	Color specular = { 1.0f, 1.0f, 1.0f, 1.0f };
	Vector4 position = { 0.0f, 0.0f, 1.0f, 0.0f };
	Vector3 spot_direction = { 0.0f, 0.0f, -1.0f };
	Vector3 shine_direction;
	float spot_exponent = 0.0f;
	float spot_cutoff = 3.1415927f;
	Vector3 attenuation = { 1.0f, 0.0f, 0.0f };

public:
	// A white directional light shining along −z, no spot.
	Light() = default;
	// Empties every unit holding the light.
	~Light() override;
	Light(const Light&) = delete;
	Light& operator=(const Light&) = delete;

	void set_diffuse(const Color& c);
	void set_specular(const Color& c);
	// w = 0 makes a directional light shining from (x, y, z).
	void set_position(const Vector4& p);
	void set_spot_direction(const Vector3& d);
	// 0 to 128.
	void set_spot_exponent(float e);
	// Radians: 0 to π/2, or π for no spot.
	void set_spot_cutoff(float angle);
	// The same in degrees: 0 to 90, or 180.
	void set_spot_cutoff_degrees(float degrees);
	void disable_spot_cutoff();
	// Constant, linear and quadratic factors, none negative.
	void set_attenuation(float constant, float linear, float quadratic);
	// Position from the translation column, spot direction from −z.
	void set_matrix(const Matrix& m) override;

	const Color& get_diffuse() const { return diffuse; }
	const Color& get_specular() const { return specular; }
	const Vector4& get_position() const { return position; }
	const Vector3& get_spot_direction() const { return spot_direction; }
	const Vector3& get_shine_direction() const { return shine_direction; }
	float get_spot_exponent() const { return spot_exponent; }
	float get_spot_cutoff() const { return spot_cutoff; }
	const Vector3& get_attenuation() const { return attenuation; }

	/* Writes "light_sources[<slot>].position" (the position transformed by the
	eye matrix), ".diffuse" and ".specular". */
	void update_shader_data(ProgramData& data, const Matrix& eye, unsigned slot) const;

	/* Sends the parameters of the mask to light unit `unit`, or with a
	negative unit to the unit holding the light (nothing when none does). */
	void update_parameter(unsigned mask, int unit = -1) const;
	/* Puts the light on the unit; when that changed the unit, enables its GL
	light and sends everything.  Throws unsupported_extension
	"GL_VYN_legacy_features" without the fixed-function pipeline and
	std::out_of_range "LightUnit::get_unit" for a unit beyond the count. */
	void bind_to(unsigned unit) const;
	// Empties the unit, disabling its GL light when it held one.
	static void unbind_from(unsigned unit);
	// The light on the unit, or null.
	static const Light* current(unsigned unit);

private:
	void rebuild_matrix();
};

// Statements of a light; "spot_cutoff" is in degrees.
class Light::Loader: public DataFile::ObjectLoader<Light>
{
public:
	explicit Loader(Light& light);

private:
	void attenuation(float constant, float linear, float quadratic);
	void diffuse(float r, float g, float b);
	void position(float x, float y, float z, float w);
	void specular(float r, float g, float b);
	void spot_direction(float x, float y, float z);
	void spot_exponent(float e);
	void spot_cutoff(float degrees);
};

} // namespace Vyn::GL
