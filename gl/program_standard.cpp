// Programs generated from a standard feature set.
#include "gl/program.h"

namespace Vyn::GL {

Program::Program(const ProgramBuilder::StandardFeatures& features):
	Program()
{
	ProgramBuilder(features).add_shaders(*this);
	link();
}

} // namespace Vyn::GL
