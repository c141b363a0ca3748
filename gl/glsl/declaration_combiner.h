// Merges repeated top-level declarations of a stage as modules are appended to it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "gl/glsl/program_compiler.h"

namespace Vyn {
namespace GL {

/* Only top-level statements count.  A later function with a body turns every
earlier declaration of the name with the same parameter types into a
prototype of it; overloads keep their own bodies.  A variable declared again
keeps its first place and takes the later type and initialiser; the later
declaration goes. */
class ProgramCompiler::DeclarationCombiner: public BlockModifier
{
private:
	bool toplevel = true;
	std::map<std::string, std::vector<ProgramSyntax::FunctionDeclaration*>> functions;
	std::map<std::string, ProgramSyntax::VariableDeclaration*> variables;

public:
	using BlockModifier::visit;

	void visit(ProgramSyntax::Block& block) override;
	void visit(ProgramSyntax::VariableDeclaration& var) override;
	void visit(ProgramSyntax::FunctionDeclaration& func) override;
};

} // namespace GL
} // namespace Vyn
