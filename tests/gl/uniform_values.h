// Reading back the floats a uniform set holds under a name.
#pragma once

#include <string>
#include <vector>

#include "gl/program.h"
#include "gl/program_data.h"
#include "gl/uniform.h"

namespace Vyn::GL::Testing {

// The first count floats of the value, as it would be stored into a block.
inline std::vector<float> uniform_floats(const ProgramData& data, const std::string& name, unsigned count)
{
	Program::UniformInfo member;
	std::vector<float> values(count);
	data.get_uniform(name).store(member, reinterpret_cast<char*>(values.data()), count*sizeof(float));
	return values;
}

} // namespace Vyn::GL::Testing
