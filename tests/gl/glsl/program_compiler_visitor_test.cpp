/*
 * Tests the compiler's visitor bases against small parsed modules. Visitor::apply must set the
 * current stage for the walk and restore it, even when an exception unwinds through a nested
 * apply. BlockModifier must splice statements in before the visited one, drop it, and flatten a
 * block into its parent. NodeRemover must take out statements, initialisers and a variable's
 * interface entries. NodeGatherer must return matches in source order. Each test finds its nodes
 * by casting into the parsed tree, runs the pass, and checks the result through the printed dump
 * or the pointers.
 */
#include <stdexcept>
#include <type_traits>

#include <gtest/gtest.h>

#include "gl/glsl/program_compiler_visitor.h"
#include "syntax_dump.h"

namespace {

using GlslTest::Dumper;
using Vyn::RefPtr;
using Vyn::GL::ProgramParser;
using Passes = Vyn::GL::ProgramCompilerBase;
using namespace Vyn::GL::ProgramSyntax;

// Records the stage seen at every variable reference; throws at one named "boom".
class StageProbe: public Passes::Visitor
{
public:
	// One entry per variable reference, in visit order; a null entry would mean apply had not set
	// the stage.
	std::vector<Stage*> seen;
	// Cleared before use, so the inner walk does not start yet another nested apply at each of its
	// own references.
	Stage* nested = nullptr;  // applied from within the walk, when set

	using Visitor::visit;

	// Exposes the protected stage so a test can check that it is back to null once apply has
	// returned.
	Stage* current() const { return stage; }

	void visit(VariableReference& var) override
	{
		// Recorded before the throw, so the reference that throws is still logged.
		seen.push_back(stage);
		if(var.name=="boom")
			throw std::runtime_error("boom");
		if(nested)
		{
			// Saved for the check in the catch below: when an exception leaves the inner apply,
			// the stage must already be the outer one again.
			Stage* outer = stage;
			Stage* inner = nested;
			nested = nullptr;
			try
			{
				apply(*inner);
			}
			catch(const std::runtime_error&)
			{
				EXPECT_EQ(stage, outer);
				throw;
			}
		}
	}
};

TEST(ProgramCompilerVisitor, ApplyRestoresTheStage)
{
	ProgramParser parser;
	// Trace: the reference to x is visited under shared, which starts the nested apply on vertex;
	// its reference to boom is visited under vertex and throws through both applies.
	Module& module = *parser.parse("float a = x;\n#pragma VYN stage(vertex)\nfloat b = boom;", "test.glsl");
	Stage& shared = module.shared;
	Stage& vertex = module.stages.front();

	StageProbe probe;
	probe.nested = &vertex;
	EXPECT_THROW(probe.apply(shared), std::runtime_error);
	EXPECT_EQ(probe.seen, (std::vector<Stage*>{ &shared, &vertex }));
	// Even after an exception, the outer apply leaves no stage behind.
	EXPECT_EQ(probe.current(), nullptr);

	// nested was cleared by the first run and shared refers only to x, so this run finishes
	// without throwing and must also end with a null stage.
	probe.apply(shared);
	EXPECT_EQ(probe.current(), nullptr);
}

/* Puts "x;" and "y;" in front of every statement that refers to b and removes
that statement; logs the references it visits.  Replaces an "if" by its body. */
class Editor: public Passes::BlockModifier
{
public:
	std::string log;

	using BlockModifier::visit;

	void visit(VariableReference& var) override
	{
		log += var.name;
		if(var.name=="b")
		{
			// These nodes land in front of the statement being visited, and remove_node drops that
			// statement, as the expected dump shows.
			insert_nodes.push_back(statement("x"));
			insert_nodes.push_back(statement("y"));
			remove_node = true;
		}
	}

	void visit(Conditional& cond) override
	{
		// The base visit runs first, so the condition and body are walked and edited before
		// flatten_block replaces the if by its body.
		BlockModifier::visit(cond);
		flatten_block(cond.body);
	}

private:
	// Builds the statement "name;"; the RefPtr owns the statement from its creation on.
	static RefPtr<Node> statement(const std::string& name)
	{
		ExpressionStatement* expr = new ExpressionStatement;
		RefPtr<Node> node(expr);
		VariableReference* var = new VariableReference;
		expr->expression = var;
		var->name = name;
		return node;
	}
};

TEST(ProgramCompilerVisitor, BlockModifierEditsAroundTheVisitedStatement)
{
	ProgramParser parser;
	Module& module = *parser.parse("void f() { a; b; c; }\nvoid g() { a; if(c) { b; d; } e; }", "test.glsl");
	Block& g_body = static_cast<FunctionDeclaration&>(*module.shared.content.body.back()).body;
	auto& cond = static_cast<Conditional&>(**std::next(g_body.body.begin()));
	// Kept so the test can check that flattening moves d rather than copying it.
	const Node* d = cond.body.body.back().get();

	Editor editor;
	editor.apply(module.shared);
	EXPECT_EQ(GlslTest::dump(module), "void f() {a; x; y; c;}\nvoid g() {a; x; y; d; e;}\n");
	// The condition c is logged before the body's b and d; the inserted x and y never appear, so
	// inserted nodes are not visited.
	EXPECT_EQ(editor.log, "abcacbde");
	// After flattening, g's body is a, x, y, d, e, and position 3 must hold the same d object.
	EXPECT_EQ(std::next(g_body.body.begin(), 3)->get(), d);
}

TEST(ProgramCompilerVisitor, NodeRemoverTakesOutStatementsAndInitialisers)
{
	ProgramParser parser;
	Module& module = *parser.parse("float k = b+1;\n"
		"void f() { x; if(c) { x; y; } for(int i = 0; i < 3; ++i) x; }", "test.glsl");
	Block& content = module.shared.content;
	auto& k = static_cast<VariableDeclaration&>(*content.body.front());
	Block& body = static_cast<FunctionDeclaration&>(*content.body.back()).body;
	auto& cond = static_cast<Conditional&>(**std::next(body.body.begin()));
	auto& loop = static_cast<Iteration&>(*body.body.back());

	// A declaration's initialiser (k becomes "float k;"), a statement inside an if body, and a for
	// loop's init statement (printed as an empty ";").
	const std::set<Node*> nodes = { k.init_expression.get(), cond.body.body.front().get(), loop.init_statement.get() };
	Passes::apply<Passes::NodeRemover>(module.shared, nodes);
	EXPECT_EQ(GlslTest::dump(module), "float k;\nvoid f() {x; if(c) {y;} for(; (< i 3); (++ i)) x;}\n");
}

TEST(ProgramCompilerVisitor, RemovedVariablesLeaveTheInterface)
{
	ProgramParser parser;
	Module& module = *parser.parse("#pragma VYN stage(vertex)\nout float a;\nout float b;\n"
		"#pragma VYN stage(fragment)\nin float a;", "test.glsl");
	Stage& vertex = module.stages.front();
	Stage& fragment = module.stages.back();
	auto& out_a = static_cast<VariableDeclaration&>(*vertex.content.body.front());
	auto& out_b = static_cast<VariableDeclaration&>(*vertex.content.body.back());
	auto& in_a = static_cast<VariableDeclaration&>(*fragment.content.body.front());
	// The links and the stage's interface maps are filled in by hand so that their cleanup can be
	// checked.
	out_a.linked_declaration = &in_a;
	in_a.linked_declaration = &out_a;
	vertex.out_variables = { { "a", &out_a }, { "b", &out_b } };
	vertex.in_variables = { { "a", &out_a } };
	vertex.locations = { { "a", 1 }, { "b", 2 } };

	// Removing out_a must also drop every "a" entry from the stage's maps and clear in_a's link
	// back to it.
	Passes::apply<Passes::NodeRemover>(vertex, std::set<Node*>{ &out_a });
	EXPECT_EQ(Dumper::of(vertex.content), "out float b;");
	EXPECT_EQ(vertex.out_variables, (std::map<std::string, VariableDeclaration*>{ { "b", &out_b } }));
	EXPECT_TRUE(vertex.in_variables.empty());
	EXPECT_EQ(vertex.locations, (std::map<std::string, unsigned>{ { "b", 2 } }));
	EXPECT_EQ(in_a.linked_declaration, nullptr);
}

TEST(ProgramCompilerVisitor, NodeGathererCollectsInSourceOrder)
{
	ProgramParser parser;
	Module& module = *parser.parse("import a;\nfloat x;\nimport b;\n#pragma VYN stage(vertex)\nfloat y;", "test.glsl");

	using Gatherer = Passes::NodeGatherer<Import>;
	// Only the shared stage is searched; the declaration between the two imports does not change
	// their order.
	const std::vector<Import*> imports = Passes::apply<Gatherer>(module.shared);
	ASSERT_EQ(imports.size(), 2u);
	EXPECT_EQ(imports[0]->module, "a");
	EXPECT_EQ(imports[1]->module, "b");
	EXPECT_TRUE(Passes::apply<Gatherer>(module.stages.front()).empty());

	// Compile-time check that applying NodeRemover yields void, whereas a gatherer yields its
	// vector of matches.
	static_assert(std::is_void_v<decltype(Passes::apply<Passes::NodeRemover>(module.shared, std::set<Node*>()))>);
}

} // namespace
