// Reading back the floats a uniform set holds under a name.
#pragma once

#include <string>
#include <vector>

#include "gl/program.h"
#include "gl/program_data.h"
#include "gl/uniform.h"

namespace Vyn::GL::Testing {

// The first count floats of the value, as it would be stored into a block;
// matrices of 9 or 16 floats with tightly packed columns.
inline std::vector<float> uniform_floats(const ProgramData& data, const std::string& name, unsigned count)
{
	Program::UniformInfo member;
	member.matrix_stride = (count==9 ? 3 : 4)*sizeof(float);
	std::vector<float> values(count);
	data.get_uniform(name).store(member, reinterpret_cast<char*>(values.data()), count*sizeof(float));
	return values;
}

} // namespace Vyn::GL::Testing
