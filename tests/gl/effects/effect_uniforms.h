// Reading back what the effects' uniform sets hold.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "gl/matrix.h"
#include "tests/gl/uniform_values.h"

namespace Vyn::GL::Testing {

// count elements of components floats, tightly packed.
inline std::vector<float> uniform_array(const ProgramData& data, const std::string& name, unsigned count,
	unsigned components = 1)
{
	// array_stride tells store how far apart elements lie: here exactly one element's floats with
	// no padding, so 4 three-float elements fill 12 floats.
	Program::UniformInfo member;
	member.array_stride = components*sizeof(float);
	std::vector<float> values(count*components);
	data.get_uniform(name).store(member, reinterpret_cast<char*>(values.data()), values.size()*sizeof(float));
	return values;
}

inline int uniform_int(const ProgramData& data, const std::string& name)
{
	// The int uniform's bytes come back as a float and are copied bit for bit, so a stored 9 reads
	// back as 9, not as a converted float.
	const float bits = uniform_floats(data, name, 1)[0];
	int value = 0;
	std::memcpy(&value, &bits, sizeof(value));
	return value;
}

inline std::vector<float> matrix_floats(const Matrix& matrix)
{
	// Copies the 16 floats in the order the matrix stores them.
	return std::vector<float>(matrix.data(), matrix.data()+16);
}

} // namespace Vyn::GL::Testing
