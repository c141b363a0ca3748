// The standard program generator: construction, custom text and the variable graph.
#include "gl/program_builder.h"

#include <algorithm>
#include <cstring>

#include "gl/invalid_variable_definition.h"

namespace Vyn::GL {

namespace {

// A carriage return is not whitespace here, so it stays inside a word.
bool is_white(char c)
{
	return c==' ' || c=='\t' || c=='\n';
}

const char* skip_white(const char* text, const char* end)
{
	while(text!=end && is_white(*text))
		++text;
	return text;
}

bool is_identifier_start(char c)
{
	return (c>='a' && c<='z') || (c>='A' && c<='Z') || c=='_';
}

bool is_identifier_char(char c)
{
	return is_identifier_start(c) || (c>='0' && c<='9');
}

bool names_a_table_row(const std::string& name)
{
	// A custom variable with a name found here is marked as an override, and build_graph holds it
	// back until that table row comes up.
	for(unsigned i = 0; i<ProgramBuilder::standard_variable_count; ++i)
		if(name==ProgramBuilder::standard_variables[i].name)
			return true;
	return false;
}

} // namespace

ProgramBuilder::ProgramBuilder(const StandardFeatures& f):
	features(f),
	feature_flags(features.create_flags())
{
	if(!features.custom.empty())
		parse_custom_text();
	if(!features.geometry)
		enabled_scopes &= ~(1U<<GEOMETRY);

	// Legacy GLSL keeps its texture functions, and only shadow2D is renamed to take the first
	// component. Otherwise all five are renamed to the generic texture.
	if(features.legacy)
		function_renames["shadow2D"] = "shadow2D(...).r";
	else
		for(const char* name: { "texture1D", "texture2D", "texture3D", "textureCube", "shadow2D" })
			function_renames[name] = "texture";
}

void ProgramBuilder::set_optimized_variables(bool optimized)
{
	optimized_variables = optimized;
}

void ProgramBuilder::parse_custom_text()
{
	const char* text = features.custom.c_str();
	const char* end = text+features.custom.size();
	const char* pos = text;
	while(true)
	{
		pos = skip_white(pos, end);
		if(pos==end)
			return;
		// Statements end at ';'. Non-whitespace text after the last ';' throws, and empty
		// statements such as ";;" are skipped.
		const char* statement_end = std::find(pos, end, ';');
		if(statement_end==end)
			throw invalid_variable_definition(std::string(pos, end));
		if(statement_end!=pos)
			add_custom_variable(pos, statement_end);
		pos = statement_end+1;
	}
}

void ProgramBuilder::add_custom_variable(const char* start, const char* end)
{
	const std::string statement(start, end);
	// equals is end when the statement has no '='.
	const char* equals = std::find(start, end, '=');
	const char* head_end = equals;

	// Words of the head; a function's stop where its argument list begins.
	std::vector<std::string> words;
	const char* pos = skip_white(start, head_end);
	const char* arguments = nullptr;
	while(pos!=head_end)
	{
		const char* word_end = pos;
		while(word_end!=head_end && !is_white(*word_end))
			++word_end;
		words.emplace_back(pos, word_end);
		// A function statement with '=' is refused, because a function's expression comes from its
		// argument list.
		if(words.size()==1 && words[0]=="function" && equals!=end)
			throw invalid_variable_definition("function with expression");
		pos = skip_white(word_end, head_end);
		// For "function vec4 f (vec4 a)" the words are function, vec4 and f, and arguments stops
		// at '('.
		if(words[0]=="function" && (pos==head_end || *pos=='('))
		{
			arguments = pos;
			break;
		}
	}

	if(words.empty())
		throw invalid_variable_definition(statement);
	static const std::map<std::string, VariableScope> scopes = {
		{ "uniform", UNIFORM }, { "attribute", ATTRIBUTE }, { "vertex", VERTEX },
		{ "fragment", FRAGMENT }, { "function", FUNCTION } };
	auto scope = scopes.find(words.front());
	if(scope==scopes.end())
		throw invalid_variable_definition(words.front());

	const char* expression = nullptr;
	if(scope->second==FUNCTION)
	{
		// The text between the parentheses becomes the expression, "vec4 a" in the example above.
		const char* open = std::find(arguments, end, '(');
		const char* close = std::find(open, end, ')');
		if(close==end)
			throw invalid_variable_definition("no argument list");
		custom_texts.emplace_back(open+1, close);
		expression = custom_texts.back().c_str();
	}
	else if(equals!=end)
	{
		const char* value = skip_white(equals+1, end);
		if(value==end)
			throw invalid_variable_definition("no expression");
		custom_texts.emplace_back(value, end);
		expression = custom_texts.back().c_str();
	}

	// A statement without a type or a name defines nothing that can be used.
	if(words.size()<3)
		throw invalid_variable_definition(statement);

	// Words after the name are ignored. The type and name are stored in custom_texts, and the row
	// holds their c_str pointers.
	custom_texts.push_back(words[1]);
	const char* type = custom_texts.back().c_str();
	custom_texts.push_back(words[2]);
	const char* name = custom_texts.back().c_str();
	// build_graph only tests the "o" flags for null; evaluate_flags is never run on custom rows.
	custom_variables.push_back({ scope->second, name, type, expression, names_a_table_row(name) ? "o" : nullptr });
}

// Lower-case letters are looked up in feature_flags, and any other character sets the operator for
// the next letter only. Evaluation runs left to right without precedence: with flags "ab", "a|c!b"
// gives true, then true||false=true, then true&&!true=false. Because the result starts as true, a
// leading '|' always gives true.
bool ProgramBuilder::evaluate_flags(const char* condition) const
{
	if(!condition)
		return true;
	bool result = true;
	char oper = '&';
	for(; *condition; ++condition)
	{
		const char c = *condition;
		if(c<'a' || c>'z')
		{
			oper = c;
			continue;
		}
		// A switch: clang 14 with coverage instrumentation and trapping UBSan
		// gets an if-chain over the operator wrong.
		const bool present = feature_flags.find(c)!=std::string::npos;
		switch(oper)
		{
		case '&': result = result && present; break;
		case '|': result = result || present; break;
		case '!': result = result && !present; break;
		// After an unknown operator, such as a space, the next letter is ignored.
		default: break;
		}
		oper = '&';
	}
	return result;
}

void ProgramBuilder::build_graph(VariableList& variables, ResolvedList& resolved) const
{
	if(features.clipping)
		variables.emplace_back("gl_ClipDistance[i]");
	variables.emplace_back("gl_Position");
	variables.emplace_back(features.legacy ? "gl_FragColor" : "frag_color");

	/* Custom variables are taken at once while they define new names; one that
	overrides a table name waits for the table row of that name and is taken
	just before it. */
	auto custom = custom_variables.begin();
	unsigned index = 0;
	while(index<standard_variable_count)
	{
		const StandardVariable* row;
		// A custom row without flags is taken before the next table row. An override waits for the
		// table row of its name. Custom rows stay in order, so a waiting override also holds back
		// every custom row after it.
		if(custom!=custom_variables.end() && (!custom->flags || !std::strcmp(custom->name, standard_variables[index].name)))
			row = &*custom++;
		else
		{
			row = &standard_variables[index++];
			if(!evaluate_flags(row->flags))
				continue;
		}
		// Table rows reach resolve_row only when their flags pass; custom rows always do.
		resolve_row(*row, variables, resolved);
	}

	size_arrays(variables);

	const bool legacy_flag = feature_flags.find('g')!=std::string::npos;
	for(ShaderVariable* var: resolved)
		var->check_inline(legacy_flag, !optimized_variables);
}

/* A size reaches a value from its references and passes on to theirs; a
value may be passed before the sizes of its references are known, so the
passes repeat until no size changes. */
void ProgramBuilder::size_arrays(VariableList& variables) const
{
	auto sized = [&variables]{
		return std::count_if(variables.begin(), variables.end(), [](const ShaderVariable& var){ return var.array_size!=0; });
	};
	std::ptrdiff_t before;
	do
	{
		before = sized();
		// The walk starts at the back, so variables appended as references are visited before the
		// variables that reference them.
		for(auto i = variables.rbegin(); i!=variables.rend(); ++i)
			i->resolve_array(features, 0);
	}
	while(sized()!=before);
}

void ProgramBuilder::resolve_row(const StandardVariable& row, VariableList& variables, ResolvedList& resolved) const
{
	if(row.scope==TYPE)
	{
		// Only variables resolved earlier are affected, so a type row applies to the rows that
		// came before it in the walk.
		for(ShaderVariable* var: resolved)
			if(!var->type && name_match(row.name, var->variable->type))
				var->resolve_type(row);
		return;
	}

	const std::string base = unqualified_name(row.name);
	ShaderVariable* canonical = nullptr;
	// Variables appended while walking are walked too.
	for(ShaderVariable& var: variables)
	{
		if(var.variable || !name_match(base.c_str(), var.resolved_name.c_str()))
			continue;
		if(canonical)
		{
			var.link_to(*canonical);
			continue;
		}

		var.resolve(row);
		// push_front leaves resolved in the reverse order of resolution.
		resolved.push_front(&var);
		// A fuzzy_space variable does not become canonical, so a later match of the same row is
		// resolved on its own.
		if(!var.fuzzy_space)
			canonical = &var;

		if(!row.expression)
			continue;
		for(const std::string& identifier: extract_identifiers(row.expression))
		{
			ShaderVariable* target = nullptr;
			// References are matched by exact resolved name. An unknown identifier becomes a new
			// variable, which the outer walk resolves later.
			for(ShaderVariable& other: variables)
				if(!other.fuzzy_space && other.resolved_name==identifier)
				{
					target = &other;
					break;
				}
			if(!target)
				target = &variables.emplace_back(identifier);
			var.add_reference(*target);
		}
	}
}

std::string ProgramBuilder::unqualified_name(const std::string& name)
{
	// E.g. "vertex::color" gives "color"; a name without "::" is returned unchanged.
	std::string::size_type colons = name.rfind("::");
	return colons==std::string::npos ? name : name.substr(colons+2);
}

int ProgramBuilder::name_match(const char* a, const char* b, const char** space)
{
	// Returns 0 for no match, 1 for equal strings, 2 for equal apart from a 'z' wildcard, and 3
	// when one string is a prefix of the other and the longer one continues with '['. E.g.
	// "colorz" and "color0" give 2, and "light" and "light[i]" give 3.
	int window = -1;          // the first wildcard position
	bool z_in_a = false;      // which side had the "z" there
	unsigned i = 0;
	for(; a[i] && b[i]; ++i)
	{
		if(a[i]==b[i])
			continue;
		if(a[i]!='z' && b[i]!='z')
			return 0;
		// Two characters agree when either is "z"; those that differ make the
		// wildcard, all within three positions and on the same side.
		if(window<0)
		{
			window = i;
			z_in_a = (a[i]=='z');
			// space points into the string without the 'z', at the first differing position.
			if(space)
				*space = (z_in_a ? b : a)+i;
		}
		else if(i>=static_cast<unsigned>(window)+3 || (a[i]=='z')!=z_in_a)
			return 0;
	}
	if(!a[i])
	{
		if(!b[i])
			return window<0 ? 1 : 2;
		// A prefix match returns 3 even after a wildcard, e.g. "az" and "ab[i]".
		return b[i]=='[' ? 3 : 0;
	}
	return a[i]=='[' ? 3 : 0;
}

bool ProgramBuilder::parse_identifier(const char* text, unsigned& start, unsigned& length)
{
	// Words after a '.' are member names and are skipped, so "v.xyz+b" yields v and then b.
	bool member = false;
	for(unsigned i = 0; text[i]; ++i)
	{
		const char c = text[i];
		if(c=='.')
		{
			member = true;
			continue;
		}
		if(!is_identifier_start(c))
		{
			member = false;
			continue;
		}
		if(member)
			continue;

		unsigned end = i;
		while(is_identifier_char(text[end]))
			++end;
		// A subscript is kept only when it is empty or a single letter: "lights[i]" stays whole,
		// while "a[0]" yields just "a".
		if(text[end]=='[')
		{
			if(text[end+1]==']')
				end += 2;
			else if(((text[end+1]>='a' && text[end+1]<='z') || (text[end+1]>='A' && text[end+1]<='Z')) && text[end+2]==']')
				end += 3;
		}
		start = i;
		length = end-i;
		return true;
	}
	return false;
}

std::vector<std::string> ProgramBuilder::extract_identifiers(const char* text)
{
	std::vector<std::string> identifiers;
	unsigned start;
	unsigned length;
	while(parse_identifier(text, start, length))
	{
		identifiers.emplace_back(text+start, length);
		// Scanning resumes after each identifier, and duplicates are kept: "a*a" yields a twice.
		text += start+length;
	}
	return identifiers;
}

unsigned ProgramBuilder::previous_stage(unsigned scope, unsigned mask)
{
	// Scans downward from scope-1 for a set bit of mask and never returns bit 0. With mask 0b1011
	// and scope 3, bit 2 is clear and bit 1 is set, so 1 is returned. With mask 0b1001 the scan
	// runs out and returns 0.
	while(scope>0)
	{
		--scope;
		if(scope>0 && mask&(1U<<scope))
			return scope;
	}
	return 0;
}

} // namespace Vyn::GL
