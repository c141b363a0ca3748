// The surface parameters of a lit object, for shaders and for the fixed-function GL.
#include "gl/material.h"

#include <stdexcept>

#include <GL/gl.h>

#include "datafile/collection.h"
#include "gl/detail/srgb.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/image_settings.h"

namespace Vyn::GL {

Material::Material()
{
	// Each setter also writes its uniform, so the constructor fills every uniform in shader_data.
	// These values replace the member initialisers.
	set_ambient(Color(0.2f, 0.2f, 0.2f, 1.0f));
	set_diffuse(Color(0.8f, 0.8f, 0.8f, 1.0f));
	set_specular(Color(0.0f, 0.0f, 0.0f, 1.0f));
	set_emission(Color(0.0f, 0.0f, 0.0f, 1.0f));
	set_shininess(0.0f);
	set_reflectivity(0.0f);
}

void Material::set_ambient(const Color& c)
{
	ambient = c;
	// The uniform is written on every set, so get_shader_data matches the members; the GL material
	// changes only when this material is current.
	shader_data.uniform("material.ambient", c);
	update_if_current(AMBIENT);
}

void Material::set_diffuse(const Color& c)
{
	diffuse = c;
	shader_data.uniform("material.diffuse", c);
	update_if_current(DIFFUSE);
}

void Material::set_specular(const Color& c)
{
	specular = c;
	shader_data.uniform("material.specular", c);
	update_if_current(SPECULAR);
}

void Material::set_emission(const Color& c)
{
	emission = c;
	shader_data.uniform("material.emission", c);
	update_if_current(EMISSION);
}

void Material::set_shininess(float s)
{
	// Written as a negation so that NaN fails; the range is inclusive, so 128 passes and 128.5
	// throws.
	if(!(s>=0.0f && s<=max_shininess))
		throw std::invalid_argument("Material::set_shininess");
	shininess = s;
	shader_data.uniform("material.shininess", s);
	update_if_current(SHININESS);
}

void Material::set_reflectivity(float r)
{
	// There is no update_if_current here, because reflectivity only goes to shaders.
	reflectivity = r;
	shader_data.uniform("reflectivity", r);
}

void Material::bind() const
{
	// An already current material returns before the extension check and before sending anything.
	if(is_current())
		return;
	static ExtensionRequirement legacy(VYN_legacy_features);
	set_current(this);
	// ALL sends the five fixed-function parameters; reflectivity is not among them.
	update_parameter(ALL);
}

// The stored pointer, not current(): that would make the default material,
// whose constructor comes here.
void Material::update_if_current(unsigned mask) const
{
	// A material that is not current keeps the change in its members and uniforms; bind sends it
	// later.
	if(is_current())
		update_parameter(mask);
}

// Each set bit makes one glMaterial call for both faces; mask 3 (AMBIENT and DIFFUSE) makes two
// calls, ALL makes five.
void Material::update_parameter(unsigned mask) const
{
	if(mask&AMBIENT)
		glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &ambient.r);
	if(mask&DIFFUSE)
		glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &diffuse.r);
	if(mask&SPECULAR)
		glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, &specular.r);
	if(mask&EMISSION)
		glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &emission.r);
	if(mask&SHININESS)
		glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
}


Material::Loader::Loader(Material& material):
	DataFile::CollectionObjectLoader<Material>(material)
{
	init();
}

Material::Loader::Loader(Material& material, DataFile::Collection& collection):
	DataFile::CollectionObjectLoader<Material>(material, collection)
{
	// Only a collection that is ImageSettings carries the sRGB flag; any other collection leaves
	// srgb false, and colours pass through unchanged.
	if(const ImageSettings* settings = dynamic_cast<const ImageSettings*>(&collection))
		srgb = settings->get_images_srgb();
	init();
}

void Material::Loader::init()
{
	add("ambient", &Loader::ambient);
	add("diffuse", &Loader::diffuse);
	add("specular", &Loader::specular);
	add("emission", &Loader::emission);
	add("shininess", &Loader::shininess);
	add("reflectivity", &Loader::reflectivity);
}

Color Material::Loader::color(float r, float g, float b, float a) const
{
	// Without sRGB all four values are used as given; with it only r, g and b are converted.
	if(!srgb)
		return Color(r, g, b, a);
	return Color(Detail::linear_from_srgb(r), Detail::linear_from_srgb(g), Detail::linear_from_srgb(b), a);
}

void Material::Loader::ambient(float r, float g, float b, float a)
{
	obj.set_ambient(color(r, g, b, a));
}

void Material::Loader::diffuse(float r, float g, float b, float a)
{
	obj.set_diffuse(color(r, g, b, a));
}

void Material::Loader::specular(float r, float g, float b, float a)
{
	obj.set_specular(color(r, g, b, a));
}

void Material::Loader::emission(float r, float g, float b, float a)
{
	obj.set_emission(color(r, g, b, a));
}

void Material::Loader::shininess(float s)
{
	obj.set_shininess(s);
}

void Material::Loader::reflectivity(float r)
{
	obj.set_reflectivity(r);
}

} // namespace Vyn::GL
