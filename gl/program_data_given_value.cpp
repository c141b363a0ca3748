// A uniform value as a data file gave it, until it meets its declaration.
#include "gl/program_data_given_value.h"

#include <bit>
#include <stdexcept>

#include <GL/gl.h>

#include "gl/uniform_array.h"
#include "strings/format.h"

namespace Vyn::GL {

namespace {

// What a declared uniform takes: values of a kind (GL_INT or GL_FLOAT; GL_BOOL
// for either) with a number of components; kind 0 takes nothing a data file
// gives.
struct DeclaredType
{
	unsigned gl_type;
	const char* name;
	// GL_BOOL marks a declaration that takes ints or floats alike; 0 marks one that no given value
	// fits.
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

// Looks the type up in the vector table first, then in the sampler and image ranges, which include
// both ends, so every type between the bounds counts as a sampler taking one int. A type found in
// neither gets no name and kind 0, and check refuses it for any given kind.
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
	// A type with no name shows as its number in hex, at least four digits.
	return type.name ? type.name : format("GL type 0x%04X", type.gl_type);
}

// "float", "ivec3", "vec2[4]"
std::string given_name(unsigned kind, unsigned components, unsigned count)
{
	// A scalar keeps the plain name, and a count of 1 adds no brackets, so a one-element array
	// reads like a single value.
	std::string name = (kind==GL_INT ? "int" : "float");
	if(components>1)
		name = (kind==GL_INT ? "ivec" : "vec")+std::to_string(components);
	if(count>1)
		name += format("[%d]", count);
	return name;
}

// Reinterprets each word's bits as T with no numeric conversion; bit_cast compiles only for a T of
// the word's size.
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

// One value of type E, or an array of them.
template<typename E>
Uniform* make_elements(bool array, const std::vector<typename E::BaseType>& values)
{
	// The element count of an array is the component total divided by the element size, e.g. 8
	// floats at 2 components make 4 vec2 elements. A single value reads only its first components.
	if(array)
		return new UniformArray<E>(values.size()/E::component_count, values.data());
	if constexpr(E::component_count==1)
		return new E(values[0]);
	else
		return new E(values.data());
}

template<typename T>
Uniform* make_value(unsigned components, bool array, const std::vector<T>& values)
{
	// Only 1 to 4 components have a form. Any other count throws here, and the constructor rejects
	// such counts this way because it builds the value at once.
	switch(components)
	{
	case 1: return make_elements<UniformScalar<T>>(array, values);
	case 2: return make_elements<UniformVector<T, 2>>(array, values);
	case 3: return make_elements<UniformVector<T, 3>>(array, values);
	case 4: return make_elements<UniformVector<T, 4>>(array, values);
	default: throw std::logic_error("unsupported combination of array type and element size");
	}
}

} // namespace

// value is declared after kind, components, array and words, so make sees them set. Building it at
// once lets apply and store work before any declaration is met.
ProgramData::GivenValue::GivenValue(unsigned kind_, unsigned components_, bool array_, std::vector<std::uint32_t> words_):
	kind(kind_),
	components(components_),
	array(array_),
	words(std::move(words_)),
	value(make(kind))
{ }

// The inner value is cloned, so a copy never shares it with the original.
ProgramData::GivenValue::GivenValue(const GivenValue& other):
	Uniform(other),
	kind(other.kind),
	components(other.components),
	array(other.array),
	words(other.words),
	value(other.value->clone())
{ }

// A bool declaration takes either kind and a float one also takes ints, but an int one refuses
// floats. Several elements need a declared size of 2 or more, while a single value may go to an
// array. E.g. an ivec2 array of 3 against vec2[4] fits: the kinds fit, 2 components match and the
// size is 4, so the result is GL_FLOAT.
unsigned ProgramData::GivenValue::check(const std::string& name, const Program::UniformInfo& declaration) const
{
	const unsigned count = words.size()/components;
	const DeclaredType declared = declared_type(declaration.type);
	const bool kind_fits = (declared.kind==kind || declared.kind==GL_BOOL || (declared.kind==GL_FLOAT && kind==GL_INT));
	if(!kind_fits || declared.components!=components || (count>1 && declaration.size<2))
	{
		// The declared size appears in brackets only when the declaration is an array.
		const std::string declared_as = declared_name(declared)+(declaration.size>1 ? format("[%d]", declaration.size) : "");
		throw std::invalid_argument(format("uniform %s is %s, not %s", name, declared_as, given_name(kind, components, count)));
	}
	// Bool and int declarations keep the given kind; only a float declaration turns ints into
	// floats.
	return declared.kind==GL_FLOAT ? GL_FLOAT : kind;
}

Uniform* ProgramData::GivenValue::conform(const std::string& name, const Program::UniformInfo& declaration) const
{
	return make(check(name, declaration));
}

// Ints go out as ints; a float kind converts given ints numerically and reads given floats
// bitwise.
Uniform* ProgramData::GivenValue::make(unsigned stored_kind) const
{
	if(stored_kind==GL_INT)
		return make_value(components, array, words_as<int>(words));
	if(kind==GL_INT)
		return make_value(components, array, ints_as_floats(words));
	return make_value(components, array, words_as<float>(words));
}

} // namespace Vyn::GL
