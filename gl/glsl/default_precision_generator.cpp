/*
 * Adds default precision statements for the base types of top-level variable declarations.
 * Existing precision statements and each added one are recorded in have_default, and each new
 * statement is queued in insert_nodes to go before the current top-level statement.
 */
#include "gl/glsl/default_precision_generator.h"

#include "core/scoped_assign.h"

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

namespace {

bool starts_with(const std::string& text, const char* prefix)
{
	// rfind from position 0 can only match there, so this tests for a prefix.
	return text.rfind(prefix, 0)==0;
}

std::string base_type(const std::string& type)
{
	// For example "mat4" gives "float" and "ivec3" gives "int".
	if(starts_with(type, "vec") || starts_with(type, "mat"))
		return "float";
	if(starts_with(type, "ivec") || type=="uint")
		return "int";
	return type;
}

} // namespace

// Statements made inside functions go in front of the enclosing top-level statement.
void ProgramCompiler::DefaultPrecisionGenerator::visit(Block& block)
{
	if(!toplevel)
	{
		Visitor::visit(block);
		return;
	}

	const ScopedAssign<bool> inside(toplevel, false);
	BlockModifier::visit(block);
}

void ProgramCompiler::DefaultPrecisionGenerator::visit(Precision& prec)
{
	have_default.insert(prec.type);
}

void ProgramCompiler::DefaultPrecisionGenerator::visit(VariableDeclaration& var)
{
	if(var.type_declaration)
		return;

	const std::string base = base_type(var.type);
	const bool sampler = starts_with(base, "sampler");
	if((base!="float" && base!="int" && !sampler) || have_default.count(base))
		return;

	Precision* prec = new Precision;
	insert_nodes.push_back(RefPtr<Node>(prec));
	prec->precision = (sampler ? "lowp" : stage->type==FRAGMENT ? "mediump" : "highp");
	prec->type = base;
	// No second statement is added for the same type.
	have_default.insert(base);
}

} // namespace GL
} // namespace Vyn
