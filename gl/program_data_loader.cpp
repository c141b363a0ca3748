#include "gl/program_data.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include <GL/gl.h>

#include "gl/uniform_array.h"
#include "strings/format.h"

namespace Vyn::GL {

namespace {

// What a declared uniform takes: values of a kind (GL_INT or GL_FLOAT; GL_BOOL
// for either) with a number of components; kind 0 takes nothing the loader
// makes.
struct DeclaredType
{
	unsigned gl_type;
	const char* name;
	unsigned kind;
	unsigned components;
};

constexpr DeclaredType vector_types[] = {
	{ GL_FLOAT, "float", GL_FLOAT, 1 }, { GL_FLOAT_VEC2, "vec2", GL_FLOAT, 2 },
	{ GL_FLOAT_VEC3, "vec3", GL_FLOAT, 3 }, { GL_FLOAT_VEC4, "vec4", GL_FLOAT, 4 },
	{ GL_INT, "int", GL_INT, 1 }, { GL_INT_VEC2, "ivec2", GL_INT, 2 },
	{ GL_INT_VEC3, "ivec3", GL_INT, 3 }, { GL_INT_VEC4, "ivec4", GL_INT, 4 },
	{ GL_BOOL, "bool", GL_BOOL, 1 }, { GL_BOOL_VEC2, "bvec2", GL_BOOL, 2 },
	{ GL_BOOL_VEC3, "bvec3", GL_BOOL, 3 }, { GL_BOOL_VEC4, "bvec4", GL_BOOL, 4 },
};

// Samplers and images take a unit number.
constexpr unsigned unit_type_ranges[][2] = {
	{ GL_SAMPLER_1D, GL_SAMPLER_2D_RECT_SHADOW },
	{ GL_SAMPLER_1D_ARRAY, GL_SAMPLER_CUBE_SHADOW },
	{ GL_INT_SAMPLER_1D, GL_UNSIGNED_INT_SAMPLER_BUFFER },
	{ GL_SAMPLER_CUBE_MAP_ARRAY, GL_UNSIGNED_INT_SAMPLER_CUBE_MAP_ARRAY },
	{ GL_IMAGE_1D, GL_UNSIGNED_INT_IMAGE_2D_MULTISAMPLE_ARRAY },
	{ GL_SAMPLER_2D_MULTISAMPLE, GL_UNSIGNED_INT_SAMPLER_2D_MULTISAMPLE_ARRAY },
};

DeclaredType declared_type(unsigned gl_type)
{
	for(const DeclaredType& type: vector_types)
		if(type.gl_type==gl_type)
			return type;
	for(const auto& range: unit_type_ranges)
		if(gl_type>=range[0] && gl_type<=range[1])
			return { gl_type, "a sampler", GL_INT, 1 };
	return { gl_type, nullptr, 0, 0 };
}

std::string declared_name(const DeclaredType& type)
{
	return type.name ? type.name : format("GL type 0x%04X", type.gl_type);
}

// "float", "ivec3", "vec2[4]"
std::string given_name(unsigned kind, unsigned components, unsigned count)
{
	std::string name = (kind==GL_INT ? "int" : "float");
	if(components>1)
		name = (kind==GL_INT ? "ivec" : "vec")+std::to_string(components);
	if(count>1)
		name += format("[%d]", count);
	return name;
}

template<typename T>
std::vector<T> words_as(const std::vector<std::uint32_t>& words)
{
	std::vector<T> values;
	values.reserve(words.size());
	for(std::uint32_t word: words)
		values.push_back(std::bit_cast<T>(word));
	return values;
}

std::vector<float> ints_as_floats(const std::vector<std::uint32_t>& words)
{
	std::vector<float> values;
	values.reserve(words.size());
	for(int value: words_as<int>(words))
		values.push_back(static_cast<float>(value));
	return values;
}

template<typename T>
Uniform* make_array(unsigned element_size, const std::vector<T>& values)
{
	const unsigned count = values.size()/element_size;
	switch(element_size)
	{
	case 1: return new UniformArray<UniformScalar<T>>(count, values.data());
	case 2: return new UniformArray<UniformVector<T, 2>>(count, values.data());
	case 3: return new UniformArray<UniformVector<T, 3>>(count, values.data());
	case 4: return new UniformArray<UniformVector<T, 4>>(count, values.data());
	default: throw std::logic_error("unsupported combination of array type and element size");
	}
}

} // namespace

ProgramData::Loader::Loader(ProgramData& data):
	DataFile::ObjectLoader<ProgramData>(data)
{
	add("uniform", &Loader::uniform1i);
	add("uniform1i", &Loader::uniform1i);
	add("uniform", &Loader::uniform1f);
	add("uniform1f", &Loader::uniform1f);
	add("uniform", &Loader::uniform2i);
	add("uniform2i", &Loader::uniform2i);
	add("uniform", &Loader::uniform2f);
	add("uniform2f", &Loader::uniform2f);
	add("uniform", &Loader::uniform3i);
	add("uniform3i", &Loader::uniform3i);
	add("uniform", &Loader::uniform3f);
	add("uniform3f", &Loader::uniform3f);
	add("uniform", &Loader::uniform4i);
	add("uniform4i", &Loader::uniform4i);
	add("uniform", &Loader::uniform4f);
	add("uniform4f", &Loader::uniform4f);
	add("uniform1i_array", &Loader::uniform1i_array);
	add("uniform1f_array", &Loader::uniform1f_array);
	add("uniform2f_array", &Loader::uniform2f_array);
	add("uniform3f_array", &Loader::uniform3f_array);
	add("uniform4f_array", &Loader::uniform4f_array);
	add("uniform_array", &Loader::uniform_array);
}

void ProgramData::Loader::uniform1i(const std::string& name, int value)
{
	const int components[] = { value };
	store(name, components);
}

void ProgramData::Loader::uniform1f(const std::string& name, float value)
{
	const float components[] = { value };
	store(name, components);
}

void ProgramData::Loader::uniform2i(const std::string& name, int x, int y)
{
	const int components[] = { x, y };
	store(name, components);
}

void ProgramData::Loader::uniform2f(const std::string& name, float x, float y)
{
	const float components[] = { x, y };
	store(name, components);
}

void ProgramData::Loader::uniform3i(const std::string& name, int x, int y, int z)
{
	const int components[] = { x, y, z };
	store(name, components);
}

void ProgramData::Loader::uniform3f(const std::string& name, float x, float y, float z)
{
	const float components[] = { x, y, z };
	store(name, components);
}

void ProgramData::Loader::uniform4i(const std::string& name, int x, int y, int z, int w)
{
	const int components[] = { x, y, z, w };
	store(name, components);
}

void ProgramData::Loader::uniform4f(const std::string& name, float x, float y, float z, float w)
{
	const float components[] = { x, y, z, w };
	store(name, components);
}

template<unsigned N>
void ProgramData::Loader::store(const std::string& name, const int (&components)[N])
{
	if(stored_kind(name, GL_INT, N, 1)==GL_INT)
		return store_vector(name, components);
	float converted[N];
	std::copy(components, components+N, converted);
	store_vector(name, converted);
}

template<unsigned N>
void ProgramData::Loader::store(const std::string& name, const float (&components)[N])
{
	stored_kind(name, GL_FLOAT, N, 1);
	store_vector(name, components);
}

template<typename T, unsigned N>
void ProgramData::Loader::store_vector(const std::string& name, const T (&components)[N])
{
	if constexpr(N==1)
		obj.uniform(name, components[0]);
	else if constexpr(N==2)
		obj.uniform2(name, components);
	else if constexpr(N==3)
		obj.uniform3(name, components);
	else
		obj.uniform4(name, components);
}

unsigned ProgramData::Loader::stored_kind(const std::string& name, unsigned kind, unsigned components, unsigned count) const
{
	if(!obj.tied_program)
		return kind;
	const Program::UniformInfo& info = obj.tied_program->get_uniform_info(name);
	const DeclaredType declared = declared_type(info.type);
	const bool kind_fits = (declared.kind==kind || declared.kind==GL_BOOL || (declared.kind==GL_FLOAT && kind==GL_INT));
	if(!kind_fits || declared.components!=components || (count>1 && info.size<2))
	{
		const std::string declared_as = declared_name(declared)+(info.size>1 ? format("[%d]", info.size) : "");
		throw std::invalid_argument(format("uniform %s is %s, not %s", name, declared_as, given_name(kind, components, count)));
	}
	return declared.kind==GL_FLOAT ? GL_FLOAT : kind;
}

void ProgramData::Loader::uniform1i_array(const std::string& name)
{
	load_array(name, GL_INT, 1);
}

void ProgramData::Loader::uniform1f_array(const std::string& name)
{
	load_array(name, GL_FLOAT, 1);
}

void ProgramData::Loader::uniform2f_array(const std::string& name)
{
	load_array(name, GL_FLOAT, 2);
}

void ProgramData::Loader::uniform3f_array(const std::string& name)
{
	load_array(name, GL_FLOAT, 3);
}

void ProgramData::Loader::uniform4f_array(const std::string& name)
{
	load_array(name, GL_FLOAT, 4);
}

void ProgramData::Loader::uniform_array(const std::string& name)
{
	load_array(name, 0, 0);
}

void ProgramData::Loader::load_array(const std::string& name, unsigned type, unsigned element_size)
{
	ArrayLoader loader(type, element_size);
	load_sub_with(loader);

	const unsigned size = loader.get_element_size();
	const std::vector<std::uint32_t>& words = loader.get_data();
	if(size==0 || words.size()<size)
		throw std::logic_error("empty uniform array");
	const unsigned kind = loader.get_type();
	if(kind!=GL_INT && kind!=GL_FLOAT)
		throw std::logic_error("unsupported array type");

	const unsigned stored = stored_kind(name, kind, size, words.size()/size);
	if(stored==GL_INT)
		obj.uniform(name, make_array(size, words_as<int>(words)));
	else if(kind==GL_INT)
		obj.uniform(name, make_array(size, ints_as_floats(words)));
	else
		obj.uniform(name, make_array(size, words_as<float>(words)));
}


ProgramData::ArrayLoader::ArrayLoader(unsigned type_, unsigned element_size_):
	type(type_),
	element_size(element_size_)
{
	add("uniform", &ArrayLoader::uniform1i);
	add("uniform1i", &ArrayLoader::uniform1i);
	add("uniform", &ArrayLoader::uniform1f);
	add("uniform1f", &ArrayLoader::uniform1f);
	add("uniform", &ArrayLoader::uniform2f);
	add("uniform2f", &ArrayLoader::uniform2f);
	add("uniform", &ArrayLoader::uniform3f);
	add("uniform3f", &ArrayLoader::uniform3f);
	add("uniform", &ArrayLoader::uniform4f);
	add("uniform4f", &ArrayLoader::uniform4f);
}

void ProgramData::ArrayLoader::uniform1i(int value)
{
	element(GL_INT, 1, &value);
}

void ProgramData::ArrayLoader::uniform1f(float value)
{
	element(GL_FLOAT, 1, &value);
}

void ProgramData::ArrayLoader::uniform2f(float x, float y)
{
	const float components[] = { x, y };
	element(GL_FLOAT, 2, components);
}

void ProgramData::ArrayLoader::uniform3f(float x, float y, float z)
{
	const float components[] = { x, y, z };
	element(GL_FLOAT, 3, components);
}

void ProgramData::ArrayLoader::uniform4f(float x, float y, float z, float w)
{
	const float components[] = { x, y, z, w };
	element(GL_FLOAT, 4, components);
}

void ProgramData::ArrayLoader::element(unsigned element_type, unsigned size, const void* components)
{
	if(element_size==0)
	{
		type = element_type;
		element_size = size;
	}
	else if(element_type!=type || size!=element_size)
		throw std::logic_error("heterogeneous array contents");

	const std::size_t end = data.size();
	data.resize(end+size);
	std::memcpy(data.data()+end, components, size*sizeof(std::uint32_t));
}

} // namespace Vyn::GL
