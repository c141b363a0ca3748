/*
 * Reads uniform statements from a data file into a ProgramData. Each scalar or vector statement
 * packs its components into 32-bit words as a GivenValue. An array statement opens a sub-block,
 * and an ArrayLoader gathers its element statements into one word list with a single kind and
 * element size. Both paths end in store, which either conforms the value to the tied program's
 * declaration or keeps it as given, then hands the new Uniform to ProgramData::uniform.
 */
#include "gl/program_data.h"

#include <bit>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include <GL/gl.h>

#include "gl/program_data_given_value.h"

namespace Vyn::GL {

// The bare keyword is added for all eight forms, and each form also has its own suffixed keyword.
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
	// Wrapping the arguments in an array lets load_value take the component count from the array
	// bound.
	const int components[] = { value };
	load_value(name, components);
}

void ProgramData::Loader::uniform1f(const std::string& name, float value)
{
	const float components[] = { value };
	load_value(name, components);
}

void ProgramData::Loader::uniform2i(const std::string& name, int x, int y)
{
	const int components[] = { x, y };
	load_value(name, components);
}

void ProgramData::Loader::uniform2f(const std::string& name, float x, float y)
{
	const float components[] = { x, y };
	load_value(name, components);
}

void ProgramData::Loader::uniform3i(const std::string& name, int x, int y, int z)
{
	const int components[] = { x, y, z };
	load_value(name, components);
}

void ProgramData::Loader::uniform3f(const std::string& name, float x, float y, float z)
{
	const float components[] = { x, y, z };
	load_value(name, components);
}

void ProgramData::Loader::uniform4i(const std::string& name, int x, int y, int z, int w)
{
	const int components[] = { x, y, z, w };
	load_value(name, components);
}

void ProgramData::Loader::uniform4f(const std::string& name, float x, float y, float z, float w)
{
	const float components[] = { x, y, z, w };
	load_value(name, components);
}

// T is int or float, both 4 bytes, so each component's bits fit one word. The kind follows T:
// GL_INT for int, GL_FLOAT otherwise.
template<typename T, unsigned N>
void ProgramData::Loader::load_value(const std::string& name, const T (&components)[N])
{
	std::vector<std::uint32_t> words;
	words.reserve(N);
	for(T component: components)
		words.push_back(std::bit_cast<std::uint32_t>(component));
	// The GivenValue is a temporary. store makes a new Uniform from it and never keeps it.
	store(name, GivenValue(std::is_same_v<T, int> ? GL_INT : GL_FLOAT, N, false, std::move(words)));
}

// The declaration is looked up before conform runs, so a refused name or value allocates nothing.
// Whatever conform or as_given returns belongs to the set from then on, and the set deletes it if
// it refuses the name.
void ProgramData::Loader::store(const std::string& name, const GivenValue& value)
{
	if(obj.tied_program)
		obj.uniform(name, value.conform(name, obj.tied_program->get_uniform_info(name)));
	else
		obj.uniform(name, value.as_given());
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

// The typed keywords preset kind and size so that a mismatching element fails at once. Here
// neither is preset, and the first element decides both.
void ProgramData::Loader::uniform_array(const std::string& name)
{
	load_array(name, 0, 0);
}

void ProgramData::Loader::load_array(const std::string& name, unsigned type, unsigned element_size)
{
	// All statements of the sub-block run through the ArrayLoader before anything is checked.
	ArrayLoader loader(type, element_size);
	load_sub_with(loader);

	const unsigned size = loader.get_element_size();
	const std::vector<std::uint32_t>& words = loader.get_data();
	// A typed keyword leaves its preset size even when no element came, so an empty list is caught
	// by the word count. uniform_array with no elements leaves size 0.
	if(size==0 || words.size()<size)
		throw std::logic_error("empty uniform array");
	const unsigned kind = loader.get_type();
	if(kind!=GL_INT && kind!=GL_FLOAT)
		throw std::logic_error("unsupported array type");

	// The words are copied into the GivenValue because the ArrayLoader owns its vector.
	store(name, GivenValue(kind, size, true, words));
}


// Only int scalars and float scalars up to vec4 are registered, so integer arrays can only have
// one component per element. The method that runs fixes each element's kind and size.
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

// Integer elements of a float array are floats.
void ProgramData::ArrayLoader::uniform1i(int value)
{
	// Only a float type converts ints. Under uniform_array, if the first element is an int, the
	// array becomes ints and a later float element throws. If the first element is a float, later
	// ints convert.
	if(type==GL_FLOAT)
		return uniform1f(static_cast<float>(value));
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
	// A preset size counts as already fixed, so even the first element is checked against the
	// preset kind and size.
	if(element_size==0)
	{
		type = element_type;
		element_size = size;
	}
	else if(element_type!=type || size!=element_size)
		throw std::logic_error("heterogeneous array contents");

	// Appends size words, copying the 4-byte ints or floats bit for bit.
	const std::size_t end = data.size();
	data.resize(end+size);
	std::memcpy(data.data()+end, components, size*sizeof(std::uint32_t));
}

} // namespace Vyn::GL
