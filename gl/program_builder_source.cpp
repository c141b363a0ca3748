// The standard generator's text side: declarations, references and
// expressions of graph nodes, and the source text of a stage.
#include "gl/program_builder.h"

#include <set>
#include <stdexcept>

#include "gl/extensions.h"
#include "gl/invalid_variable_definition.h"
#include "gl/version.h"

namespace Vyn::GL {

namespace {

// Values leaving the vertex stage are named "v_" + name, the geometry stage "g_" + name.
char interface_letter(unsigned scope)
{
	if(scope==ProgramBuilder::VERTEX)
		return 'v';
	if(scope==ProgramBuilder::GEOMETRY)
		return 'g';
	return 0;
}

std::string prefixed(char letter, const std::string& name)
{
	return std::string(1, letter)+"_"+name;
}

} // namespace

unsigned ProgramBuilder::ShaderVariable::get_interface_flags(VariableScope stage) const
{
	const VariableScope own = scope();
	// Types, functions, uniforms and nodes without a row never cross a stage boundary, so they
	// have no interface.
	if(own<ATTRIBUTE)
		return 0;
	// A root is the output of its own stage (6 being output and root) and is invisible to other
	// stages.
	if(referenced_by.empty())
		return own==stage ? 6 : 0;

	unsigned flags = 0;
	// A value from an earlier stage is read here when a referrer is in this stage or later, and
	// passed on when a referrer is later. For example, an attribute that a fragment node reads
	// gives 3 in the vertex stage and 1 in the fragment stage.
	if(own<stage)
	{
		for(const ShaderVariable* referrer: referenced_by)
		{
			const VariableScope from = referrer->scope();
			if(from>stage)
				flags |= 2;
			// An attribute written in place in the vertex stage needs no input.
			if(from>=stage && !(inlined && stage==VERTEX && own==ATTRIBUTE))
				flags |= 1;
		}
	}
	else if(own==stage && is_referenced_above(stage))
		flags |= 2;
	return flags;
}

bool ProgramBuilder::ShaderVariable::is_referenced_above(VariableScope stage) const
{
	for(const ShaderVariable* referrer: referenced_by)
		if(referrer->scope()>stage)
			return true;
	return false;
}

std::string ProgramBuilder::ShaderVariable::create_declaration(char letter, bool loop) const
{
	const std::string type_text = variable->type;
	// A function row keeps its parameter list in the expression field, so the declaration is the
	// type, the name and that text in parentheses.
	if(variable->scope==FUNCTION)
		return type_text+" "+resolved_name+"("+variable->expression+")";

	std::string::size_type bracket = type_text.rfind('[');
	// A uniform whose row type carries a bracketed size gets the resolved count in its place: type
	// "vec4[MAX_LIGHTS]" with max_lights 4 gives "vec4 name[4]".
	if(variable->scope==UNIFORM && !array_subscript.empty() && bracket!=std::string::npos)
		return type_text.substr(0, bracket)+" "+resolved_name+"["+std::to_string(array_size)+"]";

	// A summed array is one value and a loop-local node is one element per pass, so only other
	// arrays of more than one element get the size suffix.
	const std::string suffix = (!array_sum && array_size>1 && !loop) ? "["+std::to_string(array_size)+"]" : std::string();
	return type_text+" "+(letter ? prefixed(letter, resolved_name) : resolved_name)+suffix;
}

std::string ProgramBuilder::ShaderVariable::create_type_declaration() const
{
	if(!type)
		throw std::logic_error("no type");
	const std::string type_text = type->type;
	std::string::size_type brace = type_text.find('{');
	// compare is nonzero when the text does not start with "struct"; the row's name replaces
	// whatever name the text has, and the text from the brace on is kept.
	if(type_text.compare(0, 6, "struct") || brace==std::string::npos)
		throw invalid_variable_definition("invalid typedef");
	return std::string("struct ")+type->name+" "+type_text.substr(brace);
}

std::string ProgramBuilder::ShaderVariable::create_reference(VariableScope from, unsigned mask, const char* index) const
{
	std::string text = resolved_name;
	if(variable)
	{
		const unsigned flags = get_interface_flags(from);
		const unsigned previous = previous_stage(from, mask);
		// From a later stage a value that crosses into it is read through the previous stage's
		// output name, such as "v_" plus the name after the vertex stage; otherwise an inlined
		// value is written as its own expression, parenthesized when check_inline asked for it.
		if(previous && (flags&1) && interface_letter(previous))
			text = prefixed(interface_letter(previous), text);
		else if(inlined)
		{
			const std::string expression = create_expression(mask, index);
			return inline_parens ? "("+expression+")" : expression;
		}
	}

	// Subscripts: none for scalars and loop-local values, the given index when there is one,
	// element 0 for uniforms and row-less nodes, and the bare name for other arrays.
	if(array_subscript.empty() || in_loop)
		return text;
	if(index)
		return text+"["+index+"]";
	if(!variable || variable->scope==UNIFORM)
		return text+"[0]";
	return text;
}

std::string ProgramBuilder::ShaderVariable::create_expression(unsigned mask, const char* index) const
{
	std::map<std::string, std::string> replacements;
	for(const ShaderVariable* reference: referenced_vars)
	{
		// Each reference is rendered as seen from this node's stage; only texts that differ from
		// the written name go into the map, and with none the row's expression is returned
		// untouched.
		std::string text = reference->create_reference(scope(), mask, index);
		if(text!=reference->name)
			replacements[reference->name] = text;
	}
	if(replacements.empty())
		return variable->expression;
	return replace_identifiers(variable->expression, replacements, false);
}

std::string ProgramBuilder::create_expression(const ShaderVariable& var, const char* index) const
{
	return replace_identifiers(var.create_expression(enabled_scopes, index).c_str(), function_renames, true);
}

std::string ProgramBuilder::replace_identifiers(const char* text, const std::map<std::string, std::string>& replacements, bool argument_form)
{
	std::string result;
	unsigned start;
	unsigned length;
	while(parse_identifier(text, start, length))
	{
		result.append(text, start);
		const std::string identifier(text+start, length);
		text += start+length;

		auto found = replacements.find(identifier);
		if(found==replacements.end())
		{
			result += identifier;
			continue;
		}

		const std::string& replacement = found->second;
		std::string::size_type open = replacement.find('(');
		std::string::size_type close = replacement.rfind(')');
		if(argument_form && *text=='(' && open!=std::string::npos && close!=std::string::npos)
		{
			// "shadow2D" to "shadow2D(...).r": the call's arguments go where the
			// replacement has its parentheses.
			unsigned depth = 0;
			const char* end = text;
			// Counting depth from the opening parenthesis finds its match; without one the whole
			// replacement is used. For example, with "f" mapped to "g(x).r", "f(a, b(c))" becomes
			// "g(a, b(c)).r", the text inside the replacement's parentheses being dropped.
			for(; *end; ++end)
			{
				if(*end=='(')
					++depth;
				else if(*end==')' && !--depth)
					break;
			}
			if(*end)
			{
				result += replacement.substr(0, open);
				result += replace_identifiers(std::string(text, end+1).c_str(), replacements, true);
				result += replacement.substr(close+1);
				text = end+1;
				continue;
			}
		}
		result += replacement;
	}
	return result+text;
}

std::string ProgramBuilder::create_source(const ResolvedList& list, VariableScope stage) const
{
	const bool es = (get_gl_api()==OPENGL_ES);
	const bool legacy = features.legacy;
	bool use_blocks = false;
	std::string source;
	// Legacy contexts get no version line and the attribute and varying qualifiers; otherwise the
	// uniform-buffer extension decides whether named blocks are used.
	if(!legacy)
	{
		if(ARB_uniform_buffer_object)
		{
			use_blocks = true;
			source += es ? "#version 300 es\n" : "#version 130\n#extension GL_ARB_uniform_buffer_object: require\n";
		}
		else if(!es)
			source += "#version 130\n";
	}
	if(es)
		source += "precision mediump float;\n";

	// Functions, structure types, loose uniforms; block members are gathered.
	std::set<const StandardVariable*> written_types;
	std::set<std::string> blocks;
	// Only nodes that some node of this stage refers to are declared here; a structure type is
	// written once per type row, however many uniforms use it.
	for(const ShaderVariable* var: list)
	{
		if(!var->is_referenced_from(stage))
			continue;
		if(var->variable->scope==FUNCTION)
			source += var->create_declaration(0, false)+";\n";
		else if(var->variable->scope==UNIFORM && !var->inlined)
		{
			if(var->type && written_types.insert(var->type).second)
				source += var->create_type_declaration()+";\n";
			// With blocks in use, a uniform naming a block only records the name; each block is
			// then written with every node of the list that names it.
			if(use_blocks && !var->resolved_block.empty())
				blocks.insert(var->resolved_block);
			else
				source += "uniform "+var->create_declaration(0, false)+";\n";
		}
	}

	for(const std::string& block: blocks)
	{
		source += "uniform "+block+"\n{\n";
		for(const ShaderVariable* var: list)
			if(var->resolved_block==block)
				source += "\t"+var->create_declaration(0, false)+";\n";
		source += "};\n";
	}

	const char letter = interface_letter(stage);
	const char input_letter = interface_letter(previous_stage(stage, enabled_scopes));
	const char* input_qualifier = legacy ? (stage==VERTEX ? "attribute" : "varying") : "in";
	const char* output_qualifier = legacy ? "varying" : "out";
	for(const ShaderVariable* var: list)
	{
		if(!var->resolved_name.compare(0, 3, "gl_") || var->variable->scope<ATTRIBUTE)
			continue;
		// A root is declared as this stage's output, under the stage letter in the vertex stage
		// and under its plain name in the fragment stage.
		if(var->referenced_by.empty())
		{
			if(var->variable->scope==stage)
				source += std::string(output_qualifier)+" "+var->create_declaration(letter, false)+";\n";
			continue;
		}
		// Inputs carry the previous stage's letter and outputs this stage's, so a value passed
		// from vertex to fragment is "out ... v_name" in one stage and "in ... v_name" in the
		// other.
		const unsigned flags = var->get_interface_flags(stage);
		if(flags&1)
			source += std::string(input_qualifier)+" "+var->create_declaration(input_letter, false)+";\n";
		if(flags&2)
			source += std::string(output_qualifier)+" "+var->create_declaration(letter, false)+";\n";
	}

	if(stage==VERTEX && features.clipping)
		source += "out float gl_ClipDistance["+std::to_string(features.max_clip_planes)+"];\n";

	source += "void main()\n{\n";
	source += create_main_body(list, stage);
	source += "}";
	return source;
}

std::string ProgramBuilder::create_main_body(const ResolvedList& list, VariableScope stage) const
{
	const char letter = interface_letter(stage);
	std::string body;
	std::vector<const ShaderVariable*> pending;
	unsigned loop_count = 0;
	for(auto i = list.begin(); i!=list.end(); ++i)
	{
		const ShaderVariable& var = **i;
		const bool own = (var.variable->scope==stage);
		const unsigned size = var.array_size;
		const unsigned flags = var.get_interface_flags(stage);

		// Arrays, and single-element roots, are gathered to be written together in a loop;
		// loop_count holds the size of the latest one.
		if(size>1 || (size==1 && (flags&4)))
		{
			if(own || (flags&2))
			{
				pending.push_back(&var);
				loop_count = size;
			}
		}
		else if(own && var.inlined)
		{
			// An inlined value of this stage has no variable of its own; it is written only when
			// it must leave through the output, as "v_name = expression".
			if((flags&6)==2)
				body += "\t"+prefixed(letter, var.resolved_name)+" = "+create_expression(var, nullptr)+";\n";
		}
		else
		{
			if(own)
			{
				const std::string target = (flags&4) ? var.resolved_name : var.create_declaration(0, false);
				body += "\t"+target+" = "+create_expression(var, nullptr)+";\n";
			}
			// A value that a later stage reads leaves through the stage's output.
			if((flags&6)==2)
				body += "\t"+prefixed(letter, var.resolved_name)+" = "+(var.inlined ? create_expression(var, nullptr) : var.resolved_name)+";\n";
		}

		auto next = std::next(i);
		// The gathered arrays become one loop once the next node has another size; while the last
		// gathered node is computed inside the loop, gathering goes on.
		if(next==list.end() || pending.empty() || pending.back()->in_loop || (*next)->array_size==loop_count)
			continue;
		body += create_loop(pending, loop_count, stage);
		pending.clear();
	}
	return body;
}

std::string ProgramBuilder::create_loop(const std::vector<const ShaderVariable*>& pending, unsigned count, VariableScope stage) const
{
	const char letter = interface_letter(stage);
	std::string text;
	for(const ShaderVariable* var: pending)
	{
		const VariableScope own_scope = var->variable->scope;
		const bool interface_scope = (own_scope>=ATTRIBUTE && own_scope<=stage);
		if(var->in_loop)
			continue;
		// A root of this stage is already declared as an output, so it gets no local declaration
		// here.
		if(interface_scope && var->referenced_by.empty() && own_scope==stage)
			continue;
		if(interface_scope && !var->referenced_by.empty() && (var->get_interface_flags(stage)&2))
			continue;
		// A summed array starts from zero: "+=" on an undefined value is undefined.
		if(var->array_sum)
			text += "\t"+var->create_declaration(0, false)+" = "+var->variable->type+"(0.0);\n";
		else
			text += "\t"+var->create_declaration(0, false)+";\n";
	}

	text += "\tfor(int i=0; i<"+std::to_string(count)+"; ++i)\n\t{\n";
	for(const ShaderVariable* var: pending)
	{
		const VariableScope own_scope = var->variable->scope;
		// A node computed here uses index i, so its array references read element i: a summed node
		// adds into its single value, a loop-local node is declared afresh each pass, and any
		// other array assigns element i.
		if(own_scope==stage && !var->inlined)
		{
			std::string target;
			if(var->in_loop)
				target = var->create_declaration(0, true);
			else
				target = var->resolved_name+(var->array_sum ? "" : "[i]");
			text += "\t\t"+target+(var->array_sum ? " += " : " = ")+create_expression(*var, "i")+";\n";
		}
		// A value passed on to a later stage is copied element by element into its output array,
		// from its expression when inlined.
		if(own_scope>=ATTRIBUTE && own_scope<=stage && !var->referenced_by.empty() && (var->get_interface_flags(stage)&6)==2)
			text += "\t\t"+prefixed(letter, var->resolved_name)+"[i] = "+(var->inlined ? create_expression(*var, "i") : var->resolved_name+"[i]")+";\n";
	}
	text += "\t}\n";
	return text;
}

} // namespace Vyn::GL
