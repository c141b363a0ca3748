// The light environment of a pass: ambient light, sky, fog and numbered lights, and its data-file loader.
#pragma once

#include <memory>
#include <vector>

#include "datafile/object_loader.h"
#include "gl/bindable.h"
#include "gl/color.h"
#include "gl/light.h"
#include "gl/matrix.h"

namespace Vyn::GL {

class ProgramData;

/* On the shader path the lighting writes uniforms (update_shader_data); on
the fixed-function path it binds itself to the GL lighting state and puts
slot i's light on light unit i.  Lights attached in code are not owned;
those the loader makes are. */
class Lighting: public Bindable<Lighting>
{
public:
	using Vector3 = Matrix::Vector3;

	class Loader;

	// Slots are numbered below this.
	static constexpr unsigned max_slots = 256;

private:
	Color ambient = { 0.2f, 0.2f, 0.2f, 1.0f };
	Color sky_color = { 1.0f, 1.0f, 1.0f, 1.0f };
	Vector3 zenith_direction = { 0.0f, 0.0f, 1.0f };
	float horizon_angle = 0.0f;
	Color fog_color = { 0.0f, 0.0f, 0.0f, 0.0f };
	float fog_density = 0.0f;
	std::vector<Light*> lights;
	std::vector<std::unique_ptr<Light>> owned_lights;

public:
	Lighting() = default;
	// Deletes the owned lights; unbinds the lighting when it is bound.
	~Lighting();
	Lighting(const Lighting&) = delete;
	Lighting& operator=(const Lighting&) = delete;

	void set_ambient(const Color& c) { ambient = c; }
	void set_sky_color(const Color& c) { sky_color = c; }
	// Not normalised.
	void set_zenith_direction(const Vector3& d) { zenith_direction = d; }
	// Radians.
	void set_horizon_angle(float a) { horizon_angle = a; }
	void set_fog_color(const Color& c) { fog_color = c; }
	// 0 is no fog; std::invalid_argument "Lighting::set_fog_density" below 0.
	void set_fog_density(float d);
	/* The density at which the fog hides half of what lies x away, ln 2 / x;
	std::invalid_argument "Lighting::set_fog_density" unless x is positive. */
	void set_fog_half_distance(float x);

	const Color& get_ambient() const { return ambient; }
	const Color& get_sky_color() const { return sky_color; }
	const Vector3& get_zenith_direction() const { return zenith_direction; }
	float get_horizon_angle() const { return horizon_angle; }
	const Color& get_fog_color() const { return fog_color; }
	float get_fog_density() const { return fog_density; }
	// Slots up to the highest used one; empty slots count.
	unsigned get_n_slots() const { return lights.size(); }

	/* Puts the light in the slot, not taking ownership; a bound lighting puts
	it on the light unit at once.  std::out_of_range "Lighting::attach" for a
	slot from max_slots on. */
	void attach(unsigned slot, Light& light);
	// Empties the slot (and, when bound, its unit).
	void detach(unsigned slot);
	// Null for an empty slot or one past the end.
	Light* get_light(unsigned slot) const;

	/* Writes "ambient_color", "sky_color", "eye_zenith_dir", "horizon_limit",
	"fog_color", "fog_density" and "eye_sky_dir", with directions in eye space,
	then each light's uniforms in slot order. */
	void update_shader_data(ProgramData& data, const Matrix& eye) const;

	/* The fixed-function lighting, with the eye matrix of the lights already
	in the modelview matrix; nothing when this lighting is bound.  Throws
	unsupported_extension "GL_VYN_legacy_features" without the fixed-function
	pipeline, invalid_operation "Lighting::bind" (nothing changed) when it has
	more slots than the GL has lights. */
	void bind() const;
	// Turns lighting, its lights and its fog off; nothing when none is bound.
	static void unbind();
};

// Statements of a lighting; "light" takes a slot and the light's statements.
class Lighting::Loader: public DataFile::ObjectLoader<Lighting>
{
public:
	explicit Loader(Lighting& lighting);

private:
	void ambient(float r, float g, float b);
	void fog_color(float r, float g, float b);
	void fog_density(float d);
	void fog_half_distance(float x);
	void horizon_angle(float degrees);
	void light(unsigned slot);
	void sky_color(float r, float g, float b);
	void zenith_direction(float x, float y, float z);
};

} // namespace Vyn::GL
