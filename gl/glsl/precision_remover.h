// Strips precision statements and qualifiers, which desktop GLSL does not need.
#pragma once

#include "gl/glsl/program_compiler.h"

namespace Vyn {
namespace GL {

class ProgramCompiler::PrecisionRemover: public BlockModifier
{
public:
	using BlockModifier::visit;

	void visit(ProgramSyntax::Precision& prec) override;
	void visit(ProgramSyntax::VariableDeclaration& var) override;
};

} // namespace GL
} // namespace Vyn
