// The surface parameters of a lit object, for shaders and for the fixed-function GL.
#pragma once

#include "datafile/object_loader.h"
#include "gl/color.h"
#include "gl/default_bindable.h"
#include "gl/program_data.h"

namespace Vyn::GL {

/* Shaders get the parameters as the uniforms of get_shader_data
("material.ambient", "material.diffuse", "material.specular",
"material.emission", "material.shininess" and "reflectivity"); the
fixed-function path binds the material as the current GL material.  The
defaults are the GL's own. */
class Material: public DefaultBindable<Material>
{
public:
	class Loader;

	// The largest shininess the fixed-function GL takes.
	static constexpr float max_shininess = 128.0f;

private:
	enum ParameterMask: unsigned
	{
		AMBIENT = 1,
		DIFFUSE = 2,
		SPECULAR = 4,
		EMISSION = 8,
		SHININESS = 16,
		ALL = 31
	};

	Color ambient = { 1.0f, 1.0f, 1.0f, 1.0f };
	Color diffuse = { 1.0f, 1.0f, 1.0f, 1.0f };
	Color specular = { 1.0f, 1.0f, 1.0f, 1.0f };
	Color emission = { 1.0f, 1.0f, 1.0f, 1.0f };
	float shininess = 0.0f;
	float reflectivity = 0.0f;
	ProgramData shader_data;

public:
	Material();

	// A current material sends the changed parameter to the GL at once.
	void set_ambient(const Color& c);
	void set_diffuse(const Color& c);
	void set_specular(const Color& c);
	void set_emission(const Color& c);
	// 0 to 128; std::invalid_argument "Material::set_shininess" otherwise.
	void set_shininess(float s);
	// Shaders only.
	void set_reflectivity(float r);

	const Color& get_ambient() const { return ambient; }
	const Color& get_diffuse() const { return diffuse; }
	const Color& get_specular() const { return specular; }
	const Color& get_emission() const { return emission; }
	float get_shininess() const { return shininess; }
	float get_reflectivity() const { return reflectivity; }
	const ProgramData& get_shader_data() const { return shader_data; }

	/* Makes this the current GL material, sending every parameter; nothing
	when it is current.  Throws unsupported_extension "GL_VYN_legacy_features"
	without the fixed-function pipeline. */
	void bind() const;

private:
	void update_parameter(unsigned mask) const;
	void update_if_current(unsigned mask) const;
};

/* Colour statements take four floats.  When the collection has ImageSettings
whose images are sRGB, red, green and blue are converted from sRGB to linear
and alpha is kept. */
class Material::Loader: public DataFile::CollectionObjectLoader<Material>
{
private:
	bool srgb = false;

public:
	explicit Loader(Material& material);
	Loader(Material& material, DataFile::Collection& collection);

private:
	void init();
	Color color(float r, float g, float b, float a) const;

	void ambient(float r, float g, float b, float a);
	void diffuse(float r, float g, float b, float a);
	void specular(float r, float g, float b, float a);
	void emission(float r, float g, float b, float a);
	void shininess(float s);
	void reflectivity(float r);
};

} // namespace Vyn::GL
