#include "gl/program_data.h"

#include <bit>
#include <cstring>
#include <stdexcept>

#include <GL/gl.h>

#include "gl/uniform_array.h"

namespace Vyn::GL {

namespace {

template<typename T>
std::vector<T> words_as(const std::vector<std::uint32_t>& words)
{
	std::vector<T> values;
	values.reserve(words.size());
	for(std::uint32_t word: words)
		values.push_back(std::bit_cast<T>(word));
	return values;
}

template<typename T>
Uniform* make_array(unsigned element_size, const std::vector<std::uint32_t>& words)
{
	const std::vector<T> values = words_as<T>(words);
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
	obj.uniform(name, value);
}

void ProgramData::Loader::uniform1f(const std::string& name, float value)
{
	obj.uniform(name, value);
}

void ProgramData::Loader::uniform2i(const std::string& name, int x, int y)
{
	obj.uniform(name, x, y);
}

void ProgramData::Loader::uniform2f(const std::string& name, float x, float y)
{
	obj.uniform(name, x, y);
}

void ProgramData::Loader::uniform3i(const std::string& name, int x, int y, int z)
{
	obj.uniform(name, x, y, z);
}

void ProgramData::Loader::uniform3f(const std::string& name, float x, float y, float z)
{
	obj.uniform(name, x, y, z);
}

void ProgramData::Loader::uniform4i(const std::string& name, int x, int y, int z, int w)
{
	obj.uniform(name, x, y, z, w);
}

void ProgramData::Loader::uniform4f(const std::string& name, float x, float y, float z, float w)
{
	obj.uniform(name, x, y, z, w);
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
	if(size==0 || loader.get_data().size()<size)
		throw std::logic_error("empty uniform array");
	if(loader.get_type()==GL_INT)
		obj.uniform(name, make_array<int>(size, loader.get_data()));
	else if(loader.get_type()==GL_FLOAT)
		obj.uniform(name, make_array<float>(size, loader.get_data()));
	else
		throw std::logic_error("unsupported array type");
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
