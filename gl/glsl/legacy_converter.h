// Adapts a stage to the shading-language version of the context and records the version it needs.
#pragma once

#include <set>
#include <string>

#include "gl/glsl/program_compiler.h"
#include "gl/version.h"

namespace Vyn {
namespace GL {

/* Each feature the target version has raises the stage's required version to
the feature's; each one it lacks is rewritten: location layouts become
entries of the stage's locations, "centroid" and "sample" go, interface
blocks become loose variables, a fragment output becomes gl_FragColor and
"texture" becomes texture2D and the like.  A geometry stage needs 1.50.
Throws lexical_error for a location that is not a number and
unsupported_extension "GL_EXT_gpu_shader4" for a non-zero fragment-output
location that the context cannot bind. */
class ProgramCompiler::LegacyConverter: public BlockModifier
{
private:
	GLApi api;
	Version target_version;
	std::string type;  // of the variable referenced last
	ProgramSyntax::VariableDeclaration* frag_out = nullptr;
	// Fragment outputs taken out, whose references must not keep pointing at them.
	std::set<ProgramSyntax::VariableDeclaration*> removed_outputs;

public:
	// The context's version.
	LegacyConverter();
	explicit LegacyConverter(const Version& version);

	using BlockModifier::visit;

	void apply(ProgramSyntax::Stage& s) override;

	void visit(ProgramSyntax::VariableReference& var) override;
	void visit(ProgramSyntax::Assignment& assign) override;
	void visit(ProgramSyntax::FunctionCall& call) override;
	void visit(ProgramSyntax::VariableDeclaration& var) override;
	void visit(ProgramSyntax::InterfaceBlock& iface) override;
	void visit(ProgramSyntax::FunctionDeclaration& func) override;

private:
	// Whether the target has the version; raises the stage's required version when so.
	bool check_version(const Version& version);
	bool supports_interface_variables();
	bool supports_layouts();
	bool supports_centroid();
	bool supports_sample();
	bool supports_uniform_blocks();
	bool supports_interface_blocks();
	void convert_location(ProgramSyntax::VariableDeclaration& var);
	// The sampler function that GLSL before 1.30 has for "texture" on the type.
	static std::string legacy_texture_function(const std::string& sampler_type);
};

} // namespace GL
} // namespace Vyn
