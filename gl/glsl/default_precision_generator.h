// Adds the default precision statements that OpenGL ES shaders need.
#pragma once

#include <set>
#include <string>

#include "gl/glsl/program_compiler.h"

namespace Vyn {
namespace GL {

/* A statement per base type ("float" for vectors and matrices, "int" for
integer vectors and "uint", each sampler type), in front of the top-level
statement that first declares a variable of it, unless one came earlier:
"lowp" for samplers, "mediump" in a fragment stage, "highp" otherwise.
Struct types and types that take no precision (bool) get none. */
class ProgramCompiler::DefaultPrecisionGenerator: public BlockModifier
{
private:
	bool toplevel = true;
	std::set<std::string> have_default;

public:
	using BlockModifier::visit;

	void visit(ProgramSyntax::Block& block) override;
	void visit(ProgramSyntax::Precision& prec) override;
	void visit(ProgramSyntax::VariableDeclaration& var) override;
};

} // namespace GL
} // namespace Vyn
