/*
 * Rewrites a stage for the context's API and target GLSL version while walking it. Each supports_
 * query compares a feature's version for OpenGL or OpenGL ES with the target and, when the target
 * has it, raises the stage's required version. Unsupported features are rewritten in place. Layout
 * locations are moved to the stage's locations map, samplings are dropped and unnamed blocks are
 * flattened. A fragment output is removed, and references to it are renamed or unlinked. The type
 * member carries the last referenced variable's type from a texture call's argument to the choice
 * of function name.
 */
#include "gl/glsl/legacy_converter.h"

#include <algorithm>

#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "strings/text_converter.h"

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

ProgramCompiler::LegacyConverter::LegacyConverter():
	api(get_gl_api()),
	target_version(get_glsl_version())
{ }

ProgramCompiler::LegacyConverter::LegacyConverter(const Version& version):
	api(get_gl_api()),
	target_version(version)
{ }

// GLSL has geometry shaders from 1.50 on; no older version can print one.
void ProgramCompiler::LegacyConverter::apply(Stage& s)
{
	const Version geometry_version(1, 50);
	// Version offers only >=, so "lower than" is written as its negation.
	if(s.type==GEOMETRY && !(s.required_version>=geometry_version))
		s.required_version = geometry_version;
	BlockModifier::apply(s);
}

bool ProgramCompiler::LegacyConverter::check_version(const Version& version)
{
	// Because a supported query raises the required version, callers test their own condition
	// first, so only features in use raise it.
	if(!(target_version>=version))
		return false;
	if(!(stage->required_version>=version))
		stage->required_version = version;
	return true;
}

bool ProgramCompiler::LegacyConverter::supports_interface_variables()
{
	return check_version(api==OPENGL_ES ? Version(3, 0) : Version(1, 30));
}

bool ProgramCompiler::LegacyConverter::supports_layouts()
{
	return check_version(api==OPENGL_ES ? Version(3, 0) : Version(3, 30));
}

bool ProgramCompiler::LegacyConverter::supports_centroid()
{
	return check_version(api==OPENGL_ES ? Version(3, 0) : Version(1, 20));
}

bool ProgramCompiler::LegacyConverter::supports_sample()
{
	return check_version(api==OPENGL_ES ? Version(3, 20) : Version(4, 0));
}

bool ProgramCompiler::LegacyConverter::supports_uniform_blocks()
{
	return check_version(api==OPENGL_ES ? Version(3, 0) : Version(1, 50));
}

bool ProgramCompiler::LegacyConverter::supports_interface_blocks()
{
	return check_version(api==OPENGL_ES ? Version(3, 20) : Version(1, 50));
}

void ProgramCompiler::LegacyConverter::visit(VariableReference& var)
{
	// Only the output removed last becomes gl_FragColor; the others keep their
	// names, and none keeps its link.
	if(var.declaration && removed_outputs.count(var.declaration))
	{
		// gl_FragColor is a vec4; the other removed outputs leave no type.
		if(var.declaration==frag_out)
		{
			var.name = "gl_FragColor";
			type = "vec4";
		}
		else
			type.clear();
		var.declaration = nullptr;
		return;
	}
	// An unresolved reference leaves the type empty, which keeps the name "texture".
	type = (var.declaration ? var.declaration->type : std::string());
}

void ProgramCompiler::LegacyConverter::visit(Assignment& assign)
{
	// Visited as a binary expression first, then the target's link to a removed output is dropped.
	BlockModifier::visit(static_cast<BinaryExpression&>(assign));
	if(assign.target_declaration && removed_outputs.count(assign.target_declaration))
		assign.target_declaration = nullptr;
}

void ProgramCompiler::LegacyConverter::visit(FunctionCall& call)
{
	// The name test comes before the version query, so only calls of an unresolved "texture" can
	// raise the version here.
	if(call.name=="texture" && !call.declaration && !supports_interface_variables())
	{
		if(!call.arguments.empty())
		{
			// The sampler argument is visited first so that type holds its declared type when the
			// name is chosen.
			call.arguments.front()->visit(*this);
			call.name = legacy_texture_function(type);
		}
		BlockModifier::visit(call);
		return;
	}
	BlockModifier::visit(call);
}

std::string ProgramCompiler::LegacyConverter::legacy_texture_function(const std::string& sampler_type)
{
	if(sampler_type=="sampler1D")
		return "texture1D";
	if(sampler_type=="sampler2D")
		return "texture2D";
	if(sampler_type=="sampler3D")
		return "texture3D";
	if(sampler_type=="sampler1DShadow")
		return "shadow1D";
	if(sampler_type=="sampler2DShadow")
		return "shadow2D";
	// Other sampler types, such as cube samplers, keep "texture".
	return "texture";
}

void ProgramCompiler::LegacyConverter::visit(VariableDeclaration& var)
{
	if(var.layout && !supports_layouts())
		convert_location(var);

	if(var.sampling=="centroid" && !supports_centroid())
		var.sampling.clear();
	else if(var.sampling=="sample" && !supports_sample())
		var.sampling.clear();

	const bool interface_variable = (var.interface=="in" || var.interface=="out");
	// Only fragment outputs are removed when in and out are missing; the map entry goes only where
	// it is this declaration.
	if(interface_variable && !supports_interface_variables() && stage->type==FRAGMENT && var.interface=="out")
	{
		remove_node = true;
		frag_out = &var;
		removed_outputs.insert(&var);
		auto i = stage->out_variables.find(var.name);
		if(i!=stage->out_variables.end() && i->second==&var)
			stage->out_variables.erase(i);
	}

	BlockModifier::visit(var);
}

void ProgramCompiler::LegacyConverter::convert_location(VariableDeclaration& var)
{
	std::vector<Layout::Qualifier>& qualifiers = var.layout->qualifiers;
	auto i = std::find_if(qualifiers.begin(), qualifiers.end(), [](const Layout::Qualifier& q){ return q.identifier=="location"; });
	if(i==qualifiers.end())
		return;

	unsigned location = 0;
	TextConverter(i->value) >> location;
	// "location=2" on a vertex input records locations[name] as 2 and drops the qualifier;
	// locations on other variables stay.
	if(stage->type==VERTEX && var.interface=="in")
	{
		stage->locations[var.name] = location;
		qualifiers.erase(i);
	}
	else if(stage->type==FRAGMENT && var.interface=="out")
	{
		if(location!=0)
		{
			// Being static, the requirement is constructed once, at the first non-zero
			// fragment-output location.
			static const ExtensionRequirement gpu_shader4(EXT_gpu_shader4);
		}
		stage->locations[var.name] = location;
		qualifiers.erase(i);
	}

	// A layout left without qualifiers is removed altogether.
	if(qualifiers.empty())
		var.layout = RefPtr<Layout>();
}

void ProgramCompiler::LegacyConverter::visit(InterfaceBlock& iface)
{
	const bool supported = (iface.interface=="uniform" ? supports_uniform_blocks() : supports_interface_blocks());
	// A block with an instance name cannot be taken apart: its members are
	// reached through the name.
	if(!supported && iface.instance_name.empty())
		flatten_block(iface.members);
	else
		BlockModifier::visit(iface);
}

// Parameters are not stage variables, whatever their qualifier.
void ProgramCompiler::LegacyConverter::visit(FunctionDeclaration& func)
{
	// Only the body is walked.
	func.body.visit(*this);
}

} // namespace GL
} // namespace Vyn
