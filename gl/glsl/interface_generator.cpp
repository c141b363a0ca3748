/*
 * Builds the links between one stage and the next while walking the stage. References and
 * declarations fill the stage's input and output maps. Generated declarations wait in
 * iface_declarations until the current top-level statement is done, and generated assignments are
 * handed to insert_nodes. apply sets both prefixes before the walk. Inputs are only found where
 * the previous stage's out_variables are already filled.
 */
#include "gl/glsl/interface_generator.h"

#include <vector>

#include "core/scoped_assign.h"

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

namespace {

// Every entry of iface_declarations comes from generate_interface as a VariableDeclaration, so the
// unchecked cast holds for those entries.
VariableDeclaration& declaration_of(const RefPtr<Node>& node)
{
	return static_cast<VariableDeclaration&>(*node);
}

RefPtr<Expression> reference(const std::string& name)
{
	VariableReference* var = new VariableReference;
	RefPtr<Expression> node(var);
	var->name = name;
	return node;
}

// name[index], with a copy of the index.
RefPtr<Expression> element(const std::string& name, const RefPtr<Expression>& index)
{
	BinaryExpression* subscript = new BinaryExpression;
	RefPtr<Expression> node(subscript);
	subscript->left = reference(name);
	subscript->oper = "[";
	subscript->right = clone_link(index);
	subscript->after = "]";
	return node;
}

// The left expression is used as given, not copied.
RefPtr<Expression> member(const RefPtr<Expression>& left, const std::string& name)
{
	MemberAccess* memacc = new MemberAccess;
	RefPtr<Expression> node(memacc);
	memacc->left = left;
	memacc->member = name;
	return node;
}

} // namespace

std::string ProgramCompiler::InterfaceGenerator::get_out_prefix(StageType type)
{
	if(type==VERTEX)
		return "_vs_out_";
	if(type==GEOMETRY)
		return "_gs_out_";
	return std::string();
}

void ProgramCompiler::InterfaceGenerator::apply(Stage& s)
{
	// A geometry stage after a vertex stage gets "_vs_out_" here; a stage without a previous one
	// gets an empty prefix.
	in_prefix = (s.previous ? get_out_prefix(s.previous->type) : std::string());
	out_prefix = get_out_prefix(s.type);
	Visitor::apply(s);
}

void ProgramCompiler::InterfaceGenerator::visit(Block& block)
{
	// Level 1 is the stage's top level; the level drops back when the block ends.
	const ScopedAssign<unsigned> level(scope_level, scope_level+1);
	for(NodeList<Node>::iterator i = block.body.begin(); i!=block.body.end(); )
	{
		const RefPtr<Node> statement = *i;
		statement->visit(*this);
		// Declarations are only inserted at the top level, so an output generated inside a
		// function lands in front of that function's statement.
		if(scope_level==1)
			insert_pending_declarations(block, i);
		apply_and_increment(block, i);
	}
}

/* Registering an inserted declaration may generate further ones (from names
in its array size), which go in front of the same statement. */
void ProgramCompiler::InterfaceGenerator::insert_pending_declarations(Block& block, NodeList<Node>::iterator position)
{
	while(!iface_declarations.empty())
	{
		std::map<std::string, RefPtr<Node>> declarations;
		// The map is emptied before the inserted declarations are visited, so any they generate go
		// into the next round instead of the map being walked.
		declarations.swap(iface_declarations);
		for(const auto& entry: declarations)
		{
			block.body.insert(position, entry.second);
			entry.second->visit(*this);
		}
	}
}

ProgramSyntax::VariableDeclaration* ProgramCompiler::InterfaceGenerator::pending(const std::string& name) const
{
	auto i = iface_declarations.find(name);
	return i!=iface_declarations.end() ? &declaration_of(i->second) : nullptr;
}

std::string ProgramCompiler::InterfaceGenerator::change_prefix(const std::string& name, const std::string& prefix) const
{
	// With in_prefix "_vs_out_" and prefix "_gs_out_", "_vs_out_color" and "color" both become
	// "_gs_out_color"; an empty in_prefix always matches and only prepends.
	if(name.compare(0, in_prefix.size(), in_prefix)==0)
		return prefix+name.substr(in_prefix.size());
	return prefix+name;
}

bool ProgramCompiler::InterfaceGenerator::generate_interface(VariableDeclaration& var, const std::string& iface, const std::string& name)
{
	const std::map<std::string, VariableDeclaration*>& existing = (iface=="in" ? stage->in_variables : stage->out_variables);
	if(existing.count(name) || iface_declarations.count(name))
		return false;

	VariableDeclaration* decl = new VariableDeclaration;
	RefPtr<Node> node(decl);
	decl->sampling = var.sampling;
	decl->interface = iface;
	decl->type = var.type;
	decl->type_declaration = var.type_declaration;
	decl->name = name;
	// Geometry inputs are arrays with an element per vertex.
	if(stage->type==GEOMETRY)
		decl->array = ((var.array && var.interface!="in") || iface=="in");
	else
		decl->array = var.array;
	if(decl->array)
		decl->array_size = clone_link(var.array_size);
	if(iface=="in")
		decl->linked_declaration = &var;

	iface_declarations[name] = node;
	return true;
}

void ProgramCompiler::InterfaceGenerator::insert_assignment(const std::string& name, const RefPtr<Expression>& value)
{
	ExpressionStatement* statement = new ExpressionStatement;
	RefPtr<Node> node(statement);
	Assignment* assign = new Assignment;
	statement->expression = assign;
	assign->oper = "=";
	VariableReference* target = new VariableReference;
	assign->left = target;
	target->name = name;
	assign->right = value;

	// Visiting the assignment now lets names in the value that the previous stage outputs get
	// inputs of their own.
	statement->visit(*this);
	insert_nodes.push_back(node);
}

void ProgramCompiler::InterfaceGenerator::visit(VariableReference& var)
{
	// References that are already resolved, that sit in a first stage or that already have a
	// pending input are left alone.
	if(var.declaration || !stage->previous || iface_declarations.count(var.name))
		return;

	const std::map<std::string, VariableDeclaration*>& outputs = stage->previous->out_variables;
	auto i = outputs.find(var.name);
	if(i==outputs.end())
		i = outputs.find(in_prefix+var.name);
	if(i==outputs.end())
		return;

	VariableDeclaration& output = *i->second;
	generate_interface(output, "in", output.name);
	var.name = output.name;
}

void ProgramCompiler::InterfaceGenerator::visit(VariableDeclaration& var)
{
	if(var.interface=="out")
	{
		// Top-level outputs and block members are registered where they stand; other outputs are
		// moved to the top level under a name without in_prefix.
		if(scope_level==1 || block_members)
			stage->out_variables[var.name] = &var;
		else if(generate_interface(var, "out", change_prefix(var.name, std::string())))
		{
			// The local declaration goes, and its initialiser becomes an assignment to the new
			// output; it is not walked further.
			remove_node = true;
			if(var.init_expression)
				insert_assignment(var.name, clone_link(var.init_expression));
			return;
		}
	}
	else if(var.interface=="in")
	{
		stage->in_variables[var.name] = &var;
		// A generated input already points at its output, so only the back link is set; other
		// inputs are matched by name.
		if(var.linked_declaration)
			var.linked_declaration->linked_declaration = &var;
		else if(stage->previous)
		{
			auto i = stage->previous->out_variables.find(var.name);
			if(i!=stage->previous->out_variables.end())
			{
				i->second->linked_declaration = &var;
				var.linked_declaration = i->second;
			}
		}
	}

	BlockModifier::visit(var);
}

// Members of an interface block belong to the stage's interface where they are.
void ProgramCompiler::InterfaceGenerator::visit(InterfaceBlock& iface)
{
	const ScopedAssign<bool> members(block_members, true);
	BlockModifier::visit(iface);
}

// Parameters are not stage variables, whatever their qualifier.
void ProgramCompiler::InterfaceGenerator::visit(FunctionDeclaration& func)
{
	func.body.visit(*this);
}

void ProgramCompiler::InterfaceGenerator::visit(Passthrough& pass)
{
	std::vector<VariableDeclaration*> pass_vars;
	// The stage's declared and pending inputs are collected first.
	for(const auto& entry: stage->in_variables)
		pass_vars.push_back(entry.second);
	for(const auto& entry: iface_declarations)
		if(declaration_of(entry.second).interface=="in")
			pass_vars.push_back(&declaration_of(entry.second));
	if(stage->previous)
		for(const auto& entry: stage->previous->out_variables)
		{
			bool linked = false;
			for(const VariableDeclaration* var: pass_vars)
				linked = (linked || var->linked_declaration==entry.second);
			// Outputs of the previous stage that no input links to get an input of their own.
			if(!linked && generate_interface(*entry.second, "in", entry.second->name))
				pass_vars.push_back(entry.second);
		}

	// Without an index (a passthrough that came in from the shared section) no
	// vertex can be picked; the stage is left for the GL to refuse.
	if(stage->type==GEOMETRY && pass.subscript)
		insert_assignment("gl_Position", member(element("gl_in", pass.subscript), "gl_Position"));

	for(VariableDeclaration* var: pass_vars)
	{
		// With input "_vs_out_color" in a geometry stage and index i, this yields output
		// "_gs_out_color" assigned _vs_out_color[i].
		const std::string out_name = change_prefix(var->name, out_prefix);
		generate_interface(*var, "out", out_name);
		insert_assignment(out_name, pass.subscript ? element(var->name, pass.subscript) : reference(var->name));
	}

	// The passthrough statement itself is taken out.
	remove_node = true;
}

} // namespace GL
} // namespace Vyn
