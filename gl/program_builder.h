// The standard program generator: vertex and fragment shaders for a feature
// set of the standard shading model, without shader text from data files.
#pragma once

#include <deque>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/non_copyable.h"
#include "datafile/object_loader.h"

namespace Vyn::GL {

class Program;

/* Builds a graph of named values from the stage outputs through the standard
variable table and the custom variables, and writes each stage's computation
of it as source text.  Needs the GL context's version and extension
information (construction and source text). */
class ProgramBuilder: private NonCopyable
{
public:
	// Which parts of the standard shading model a generated program contains.
	struct StandardFeatures
	{
		// Keywords of a "standard" block of a program description.
		class Loader: public DataFile::ObjectLoader<StandardFeatures>
		{
		public:
			explicit Loader(StandardFeatures& features);
		};

		bool texture = false;
		bool material = false;
		bool lighting = false;
		unsigned max_lights = 1;
		bool skylight = false;
		bool fog = false;
		bool specular = false;
		bool normal_map = false;
		bool shadow = false;
		bool reflection = false;
		bool clipping = false;
		unsigned max_clip_planes = 1;
		bool geometry = false;
		// The context's shading language predates 1.30 (3.00 on OpenGL ES).
		bool legacy;
		// Custom variable definitions, "vertex vec4 tint = color*2.0;".
		std::string custom;

		// Reads the context's shading-language version; throws what
		// get_glsl_version throws without one.
		StandardFeatures();

		// One letter per active feature in the order t, m, l, y, p, n, f, s, e,
		// c, g: the string that the table's conditions test.
		std::string create_flags() const;
	};

	// Where a value lives; a value is computed in the stage of its code and
	// passed on to the stages of higher codes.
	enum VariableScope: unsigned
	{
		TYPE = 1,
		FUNCTION,
		UNIFORM,
		ATTRIBUTE,
		VERTEX,
		GEOMETRY,
		FRAGMENT
	};

	// One name of the standard shading model, defined for one stage under a
	// condition over the feature flags; also a custom variable.
	struct StandardVariable
	{
		VariableScope scope;
		const char* name;
		const char* type;
		const char* expression;  // null when none
		const char* flags;       // null: always
	};

	// One node of the graph that add_shaders builds.
	struct ShaderVariable
	{
		std::string name;
		const StandardVariable* variable = nullptr;
		const StandardVariable* type = nullptr;
		std::string resolved_name;
		std::string resolved_block;
		bool fuzzy_space;
		std::string resolved_space;
		bool array_sum = false;
		std::string array_subscript;
		unsigned array_size = 0;
		std::vector<ShaderVariable*> referenced_vars;
		std::vector<ShaderVariable*> referenced_by;
		bool inlined = false;
		bool inline_parens = false;
		bool in_loop = false;

		explicit ShaderVariable(const std::string& name);

		void resolve(const StandardVariable& row);
		void resolve_space(const std::string& space);
		void resolve_type(const StandardVariable& type_row) { type = &type_row; }
		void link_to(ShaderVariable& target);
		void add_reference(ShaderVariable& other);
		void update_reference(ShaderVariable& old_var, ShaderVariable& new_var);
		// Throws invalid_variable_definition "invalid array size" for a
		// uniform array size that is no size name and no number.
		void resolve_array(const StandardFeatures& features, unsigned inherited);
		void check_inline(bool legacy, bool single_names_only);

		bool is_referenced_from(VariableScope scope) const;
		// Bit 1 input, bit 2 output, bit 4 root (nothing refers to it).
		unsigned get_interface_flags(VariableScope stage) const;
		// letter 0: none.
		std::string create_declaration(char letter, bool loop) const;
		// Throws std::logic_error "no type" without a type row and
		// invalid_variable_definition "invalid typedef" for a type text that is
		// not "struct ... {...}".
		std::string create_type_declaration() const;
		// index null: none.
		std::string create_reference(VariableScope from, unsigned mask, const char* index) const;
		std::string create_expression(unsigned mask, const char* index) const;

	private:
		// The row's scope; 0 without a row.
		VariableScope scope() const;
		bool is_referenced_above(VariableScope stage) const;
	};

	// Every node of one graph, in creation order.
	using VariableList = std::list<ShaderVariable>;
	// The resolved nodes, most recently resolved first.
	using ResolvedList = std::list<ShaderVariable*>;

	static const StandardVariable standard_variables[];
	static const unsigned standard_variable_count;

private:
	StandardFeatures features;
	// Texts of the custom rows, which point into them.
	std::deque<std::string> custom_texts;
	std::vector<StandardVariable> custom_variables;
	std::string feature_flags;
	unsigned enabled_scopes = 0xFF;
	std::map<std::string, std::string> function_renames;
	bool optimized_variables = true;

public:
	// Throws invalid_variable_definition for bad custom text.
	explicit ProgramBuilder(const StandardFeatures& features);

	// When false, only expressions that are a single name are written in place.
	void set_optimized_variables(bool optimized);

	/* Builds the graph, then creates, compiles and attaches a vertex and a
	fragment shader and binds the standard attribute and output names; the
	caller links.  Throws compile_error from a shader that fails to compile
	(shaders attached before it stay), the graph's errors and the program's. */
	void add_shaders(Program& program) const;
	// A new unlinked program, owned by the caller, with add_shaders applied.
	Program* create_program() const;

	// The condition over the feature flags; null or empty is true.
	bool evaluate_flags(const char* condition) const;

	// The first part of add_shaders: the graph of the stage outputs, with
	// arrays sized and inlining decided.
	void build_graph(VariableList& variables, ResolvedList& resolved) const;
	// The source text of the VERTEX or FRAGMENT stage.
	std::string create_source(const ResolvedList& resolved, VariableScope stage) const;
	// The variable's expression with references and function names replaced.
	std::string create_expression(const ShaderVariable& variable, const char* index) const;

	// The part after the last "::".
	static std::string unqualified_name(const std::string& name);
	/* 0 no match, 1 equal, 2 equal but for a "zzz" wildcard, 3 one continues
	with a "[" subscript.  space, when given, is set to the start of the three
	characters that fill the wildcard, in the name that has no "z" there. */
	static int name_match(const char* row_name, const char* variable_name, const char** space = nullptr);
	// The next identifier at or after text, subscripts "[]" and "[x]" included;
	// member names after "." are skipped.
	static bool parse_identifier(const char* text, unsigned& start, unsigned& length);
	static std::vector<std::string> extract_identifiers(const char* text);
	// Each identifier found in the map is replaced; in argument form a
	// replacement "f(...).r" wraps the call's arguments.
	static std::string replace_identifiers(const char* text, const std::map<std::string, std::string>& replacements, bool argument_form);
	// The highest scope below the given one whose bit is set in the mask; 0 when none.
	static unsigned previous_stage(unsigned scope, unsigned mask);

private:
	void parse_custom_text();
	void add_custom_variable(const char* statement_start, const char* statement_end);
	void resolve_row(const StandardVariable& row, VariableList& variables, ResolvedList& resolved) const;
	void size_arrays(VariableList& variables) const;
	std::string create_main_body(const ResolvedList& resolved, VariableScope stage) const;
	std::string create_loop(const std::vector<const ShaderVariable*>& pending, unsigned count, VariableScope stage) const;
	void bind_standard_names(Program& program) const;
};

} // namespace Vyn::GL
