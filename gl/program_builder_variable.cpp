// Nodes of the standard generator's variable graph: resolution against table
// rows, coordinate spaces, links, array sizes and inlining.
#include "gl/program_builder.h"

#include <algorithm>

#include "gl/invalid_variable_definition.h"
#include "strings/text_converter.h"

namespace Vyn::GL {

namespace {

bool is_name_char(char c)
{
	return (c>='a' && c<='z') || (c>='A' && c<='Z') || (c>='0' && c<='9') || c=='_';
}

} // namespace

ProgramBuilder::ShaderVariable::ShaderVariable(const std::string& n):
	name(n),
	resolved_name(n),
	fuzzy_space(n.find("zzz")!=std::string::npos)
{
	// The subscript is the text between the first "[" and the last character, so
	// "color[MAX_LIGHTS]" gives "MAX_LIGHTS" and "color[]" gives no subscript.
	std::string::size_type bracket = n.find('[');
	if(bracket!=std::string::npos && n.size()>bracket+1)
		array_subscript = n.substr(bracket+1, n.size()-bracket-2);
}

ProgramBuilder::VariableScope ProgramBuilder::ShaderVariable::scope() const
{
	return variable ? variable->scope : VariableScope(0);
}

void ProgramBuilder::ShaderVariable::resolve(const StandardVariable& row)
{
	variable = &row;
	const std::string row_name = row.name;
	const std::string base = unqualified_name(row_name);
	const char* space = nullptr;
	const int code = name_match(base.c_str(), resolved_name.c_str(), &space);
	// A qualified row name "block::name" puts the node in the named uniform block; the two
	// characters of "::" are left out.
	if(base.size()!=row_name.size())
		resolved_block = row_name.substr(0, row_name.size()-base.size()-2);

	// A wildcard match fixes the space from the three characters that fill it; a subscript match
	// makes an unsubscripted node the sum over the array, and a subscripted uniform takes its size
	// text from the row's type.
	if(code==2)
		resolve_space(std::string(space).substr(0, 3));
	else if(code==3)
	{
		if(array_subscript.empty())
			array_sum = true;
		else
		{
			const std::string type_text = row.type;
			std::string::size_type bracket = type_text.rfind('[');
			if(row.scope==UNIFORM && bracket!=std::string::npos)
				array_subscript = type_text.substr(bracket+1, type_text.size()-bracket-2);
		}
	}
}

void ProgramBuilder::ShaderVariable::resolve_space(const std::string& space)
{
	// A space spreads up to the referrers and from them down to all their
	// unresolved wildcard references.
	if(fuzzy_space)
	{
		resolved_space = space;
		resolved_name.replace(resolved_name.find("zzz"), 3, space);
		fuzzy_space = false;
		// The flag is cleared before recursing, so the spread stops at nodes already resolved.
		for(ShaderVariable* referrer: referenced_by)
			referrer->resolve_space(space);
	}
	for(ShaderVariable* reference: referenced_vars)
		if(reference->fuzzy_space)
			reference->resolve_space(space);
}

void ProgramBuilder::ShaderVariable::link_to(ShaderVariable& target)
{
	for(ShaderVariable* referrer: referenced_by)
		referrer->update_reference(*this, target);
	// The referrers now point to the target, which from then on stands for this node in the graph.
	target.referenced_by.insert(target.referenced_by.end(), referenced_by.begin(), referenced_by.end());
}

void ProgramBuilder::ShaderVariable::add_reference(ShaderVariable& other)
{
	referenced_vars.push_back(&other);
	other.referenced_by.push_back(this);
	// A fuzzy reference added to a node that already has a space takes that space at once.
	if(other.fuzzy_space && !resolved_space.empty())
		other.resolve_space(resolved_space);
}

void ProgramBuilder::ShaderVariable::update_reference(ShaderVariable& old_var, ShaderVariable& new_var)
{
	std::replace(referenced_vars.begin(), referenced_vars.end(), &old_var, &new_var);
	std::replace(referenced_by.begin(), referenced_by.end(), &old_var, &new_var);
	if(old_var.fuzzy_space && !new_var.fuzzy_space && !new_var.resolved_space.empty())
		resolve_space(new_var.resolved_space);
}

void ProgramBuilder::ShaderVariable::resolve_array(const StandardFeatures& features, unsigned inherited)
{
	if(array_size)
		return;
	if(array_subscript.empty() && !array_sum)
		return;
	if(!array_subscript.empty())
	{
		std::string::size_type bracket = resolved_name.find('[');
		if(bracket!=std::string::npos)
			resolved_name.erase(bracket);
	}

	// A uniform's size comes from its subscript, a size name of the features or a decimal number:
	// MAX_LIGHTS with max_lights 4 gives 4.
	if(scope()==UNIFORM)
	{
		if(array_subscript=="MAX_LIGHTS")
			array_size = features.max_lights;
		else if(array_subscript=="MAX_CLIP_PLANES")
			array_size = features.max_clip_planes;
		else if(!array_subscript.empty() && std::all_of(array_subscript.begin(), array_subscript.end(), [](char c){ return c>='0' && c<='9'; }))
			TextConverter(array_subscript) >> array_size;
		else
			throw invalid_variable_definition("invalid array size");
	}

	// Other arrays take the size of their first sized reference, else the size passed down by a
	// referrer; with neither they stay unsized for now.
	if(!array_size)
	{
		for(const ShaderVariable* reference: referenced_vars)
			if(reference->array_size)
			{
				array_size = reference->array_size;
				break;
			}
		if(!array_size)
			array_size = inherited;
		if(!array_size)
			return;
	}

	// The size then passes down to subscripted references that are still unsized.
	for(ShaderVariable* reference: referenced_vars)
		if(!reference->array_subscript.empty() && !reference->array_size)
			reference->resolve_array(features, array_size);
}

void ProgramBuilder::ShaderVariable::check_inline(bool legacy, bool single_names_only)
{
	if(!variable || !variable->expression || variable->scope<=FUNCTION)
		return;
	// A summed array accumulates over its loop and so needs a variable.
	if(array_sum && array_size>1)
		return;
	const std::string expression = variable->expression;
	if(!legacy && !expression.compare(0, 3, "gl_"))
		return;
	// A root is assigned to its output and so is never written in place.
	if(referenced_by.empty())
		return;

	unsigned start;
	unsigned length;
	if(parse_identifier(expression.c_str(), start, length) && start==0 && length==expression.size())
	{
		inlined = true;
		return;
	}
	if(single_names_only)
		return;

	// A per-element array is computed inside its loop when every referrer is in its stage and has
	// its size.
	in_loop = (array_size>1 ? !array_sum : false);
	for(const ShaderVariable* referrer: referenced_by)
		if(referrer->scope()!=scope() || referrer->array_size!=array_size)
			in_loop = false;

	// Each referrer weighs its array size, or 1 for a loop-local value. One use in its own stage
	// is inlined, as is use from other stages only; two same-stage referrers give 2 and keep a
	// variable.
	unsigned total_weight = 0;
	unsigned own_stage_weight = 0;
	for(const ShaderVariable* referrer: referenced_by)
	{
		const unsigned weight = std::max(in_loop ? 1U : referrer->array_size, 1U);
		total_weight += weight;
		if(referrer->scope()==scope())
			own_stage_weight += weight;
	}
	// A value used more than once in its own stage gets a variable of its own.
	if(total_weight!=1 && own_stage_weight>0)
		return;

	inlined = true;
	// Written in place, an expression with an operator outside parentheses
	// needs parentheses of its own.
	int depth = 0;
	// For example "a*b" becomes "(a*b)" where it is written, while "f(x).rgb" stays as it is.
	for(char c: expression)
	{
		if(c=='(')
			++depth;
		else if(c==')')
			--depth;
		else if(!depth && !is_name_char(c) && c!='.')
			inline_parens = true;
	}
}

bool ProgramBuilder::ShaderVariable::is_referenced_from(VariableScope from) const
{
	for(const ShaderVariable* referrer: referenced_by)
		if(referrer->scope()==from)
			return true;
	return false;
}

} // namespace Vyn::GL
