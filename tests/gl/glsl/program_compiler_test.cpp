/*
 * Checks the compiler's driver. Imports are resolved from a DataFile collection, with each module
 * taken once and depth first, and a missing module is an error. The collection replaces the
 * built-in library. Stages from imported modules merge in stage order and are chained through
 * previous. The optimisation loop revisits earlier stages, and the printed programs keep the
 * meaning of their modules.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "compiler_fixture.h"
#include "datafile/builtin_source.h"
#include "datafile/collection.h"
#include "gl/builtin_library.h"
#include "io/memory.h"

namespace {

using GlslTest::CompilerTest;
using namespace Vyn::GL::ProgramSyntax;

// Compiles from a stream with imports from a collection of named module texts.
class ImportTest: public CompilerTest
{
protected:
	Vyn::DataFile::BuiltinSource source;
	Vyn::DataFile::Collection collection;

	// Every import is looked up through this collection; each test adds its module texts to
	// source.
	ImportTest() { collection.add_source(source); }

	std::string compile_with_imports(const std::string& text, bool optimize = false)
	{
		// Set before compile, because compile reads it.
		compiler.optimization_enabled = optimize;
		Vyn::IO::Memory io(text.data(), text.size());
		// The stream is named main.glsl, and that name also counts as imported.
		compiler.compile(io, &collection, "main.glsl");
		return print();
	}
};

TEST_F(ImportTest, TakesEachModuleOnceDepthFirst)
{
	source.add_object("a.glsl", "import b;\nimport c;\nfloat a;\n");
	source.add_object("b.glsl", "import c;\nimport a;\nfloat b;\n");
	source.add_object("c.glsl", "import c;\nfloat c;\n");
	source.add_object("main.glsl", "float never_read_again;\n");
	// Trace: import a leads to b, which leads to c. c's import of itself and b's import of a are
	// skipped, so the order is c, b, a. "import main" is skipped because main.glsl is the name of
	// the compiled stream, and c is already in. That leaves c, b, a, m.
	const std::string text = compile_with_imports("import a;\nimport main;\nimport c;\n#pragma VYN stage(vertex)\nfloat m;");
	EXPECT_EQ(text, "-- vertex\nfloat c;\nfloat b;\nfloat a;\nfloat m;");
	// The set includes main.glsl itself, although its object text was never read.
	EXPECT_EQ(compiler.imported, (std::set<std::string>{ "a.glsl", "b.glsl", "c.glsl", "main.glsl" }));
}

TEST_F(ImportTest, MissingModule)
{
	source.add_object("a.glsl", "import nothere;\n");
	try
	{
		compile_with_imports("import a;");
		FAIL() << "no error";
	}
	catch(const std::runtime_error& e)
	{
		// The message names the module as written in the import, without the .glsl suffix.
		EXPECT_STREQ(e.what(), "module nothere not found");
	}
}

TEST_F(ImportTest, CollectionReplacesTheBuiltinLibrary)
{
	// With a collection given, the built-in library is not searched, so importing this module
	// fails.
	Vyn::GL::get_builtin_library().add_object("only_builtin.glsl", "float from_library;\n#pragma VYN stage(vertex)\nvoid main() { }");
	EXPECT_THROW(compile_with_imports("import only_builtin;"), std::runtime_error);

	GlslTest::TestCompiler without_collection;
	without_collection.optimization_enabled = false;
	// Without a collection, the import is found in the built-in library.
	without_collection.compile("import only_builtin;", "<string>");
	ASSERT_EQ(without_collection.module->stages.size(), 1u);
	// An empty main body prints as a blank line between the braces.
	EXPECT_EQ(without_collection.format_stage(without_collection.module->stages.front()), "float from_library;\nvoid main()\n{\n\n}");
}

TEST_F(ImportTest, StagesMergeInStageOrder)
{
	source.add_object("frag.glsl", "float f1;\n#pragma VYN stage(fragment)\nfloat frag_a;");
	source.add_object("geom.glsl", "#pragma VYN stage(geometry)\nfloat geom;\n#pragma VYN stage(fragment)\nfloat frag_b;");
	const std::string text = compile_with_imports("import frag;\nimport geom;\n#pragma VYN stage(vertex)\nfloat vert;\n#pragma VYN stage(fragment)\nfloat frag_c;");
	// The shared section of frag.glsl (f1) is repeated in every stage. The fragment parts of frag,
	// geom and main are joined in import order. Stages come out in the order vertex, geometry,
	// fragment, whatever order their modules appear in.
	EXPECT_EQ(text, "-- vertex\nfloat f1;\nfloat vert;\n"
		"-- geometry\n#version 150\nfloat f1;\nfloat geom;\n"
		"-- fragment\nfloat f1;\nfloat frag_a;\nfloat frag_b;\nfloat frag_c;");
	EXPECT_EQ(stage(VERTEX).previous, nullptr);
	EXPECT_EQ(stage(GEOMETRY).previous, &stage(VERTEX));
	EXPECT_EQ(stage(FRAGMENT).previous, &stage(GEOMETRY));
}

TEST_F(CompilerTest, SharedSectionOnlyGivesNoStages)
{
	compile("uniform float a;\nvoid f() { }");
	EXPECT_TRUE(compiler.module->stages.empty());
}

TEST_F(CompilerTest, CompilingAgainKeepsTheImportedNames)
{
	Vyn::GL::get_builtin_library().add_object("compile_again.glsl", "float imported_once;");
	compile("import compile_again;\n#pragma VYN stage(vertex)\nfloat v;", false);
	EXPECT_EQ(print(), "-- vertex\nfloat imported_once;\nfloat v;");
	// Compiling again on the same compiler skips the import, because imported still holds its
	// name, so imported_once is no longer printed.
	compile("import compile_again;\n#pragma VYN stage(vertex)\nfloat w;", false);
	EXPECT_EQ(print(), "-- vertex\nfloat w;");
}

/* The fragment stage drops its unused input, which unlinks the vertex output;
the loop goes back to the vertex stage and removes that output too. */
TEST_F(CompilerTest, OptimisationRevisitsEarlierStagesAfterARemoval)
{
	const char* const source =
		"#pragma VYN stage(vertex)\n"
		"out float unused_later;\n"
		"void main() { unused_later = 1.0; gl_Position = vec4(0.0); }\n"
		"#pragma VYN stage(fragment)\n"
		"in float unused_later;\n"
		"out vec4 color;\n"
		"void main() { color = vec4(1.0); }";
	// Neither unused_later declaration is left, nor the vertex assignment to it.
	EXPECT_EQ(compiled(source), "-- vertex\n#version 130\nvoid main()\n{\n  gl_Position = vec4(0.0);\n}\n"
		"-- fragment\n#version 130\nout vec4 color;\nvoid main()\n{\n  color = vec4(1.0);\n}");
}

/* Printed programs mean what their modules meant: a braced inner "if" keeps
the "else" from it, a call reads the globals its function reads (also through
calls of its own), an inlined expression is not captured by a local or a
parameter of the caller, a sign after an exponent's digits is an operator,
and every overload of a called name stays, none of them inlined. */
TEST_F(CompilerTest, PrintedProgramsKeepTheirMeaning)
{
	// Case by case: the inner if keeps its braces; a must stay 2.0 and not read g after it is set
	// to 3.0; the same holds through offset's call of scaled; the local t and the parameter t must
	// not capture the uniform t; the signs after e and E are parts of the literals; and no call of
	// an overloaded name is inlined.
	const struct { const char* module; const char* printed; } cases[] = {
		{ "uniform float c;\nout vec4 color;\n"
			"void main() { float r = 0.0; if(c>0.0) { if(c>0.5) r = 1.0; } else r = 0.5; color = vec4(r); }",
			"uniform float c;\nout vec4 color;\n"
			"void main()\n{\n  float r = 0.0;\n  if(c>0.0)\n  {\n    if(c>0.5)\n      r = 1.0;\n  }\n  else\n    r = 0.5;\n"
			"  color = vec4(r);\n}" },
		{ "out vec4 color;\nfloat g;\nfloat scaled(float k) { return g*k; }\n"
			"void main() { float a; g = 1.0; a = scaled(2.0); g = 3.0; color = vec4(a, g, 0.0, 1.0); }",
			"out vec4 color;\nfloat g;\nfloat scaled(float k)\n{\n  return g*k;\n}\n"
			"void main()\n{\n  float a;\n  g = 1.0;\n  a = scaled(2.0);\n  g = 3.0;\n  color = vec4(a, g, 0.0, 1.0);\n}" },
		{ "out vec4 color;\nfloat g;\nfloat scaled(float k) { return g*k; }\nfloat offset(float k) { return scaled(k)+1.0; }\n"
			"void main() { g = 1.0; color = vec4(offset(2.0)); g = 3.0; color.a = g; }",
			"out vec4 color;\nfloat g;\nfloat scaled(float k)\n{\n  return g*k;\n}\nfloat offset(float k)\n{\n  return scaled(k)+1.0;\n}\n"
			"void main()\n{\n  g = 1.0;\n  color = vec4(offset(2.0));\n  g = 3.0;\n  color.a = g;\n}" },
		{ "uniform float t;\nout vec4 color;\nfloat get_t() { return t; }\n"
			"void main() { float t = 0.25; color = vec4(get_t(), t, 0.0, 1.0); }",
			"uniform float t;\nout vec4 color;\nfloat get_t()\n{\n  return t;\n}\n"
			"void main()\n{\n  float t = 0.25;\n  color = vec4(get_t(), t, 0.0, 1.0);\n}" },
		{ "uniform float t;\nout vec4 color;\nfloat get_t() { return t; }\nfloat twice(float t) { return get_t()+t; }\n"
			"void main() { color = vec4(twice(0.5)); }",
			"uniform float t;\nout vec4 color;\nfloat get_t()\n{\n  return t;\n}\nfloat twice(float t)\n{\n  return get_t()+t;\n}\n"
			"void main()\n{\n  color = vec4(twice(0.5));\n}" },
		{ "in vec4 pos;\nout vec4 color;\nvoid main() { color = vec4(2e1-pos.x, 1.5e-1, 2E+1-pos.y, 1.0); }",
			"in vec4 pos;\nout vec4 color;\nvoid main()\n{\n  color = vec4(2e1-pos.x, 1.5e-1, 2E+1-pos.y, 1.0);\n}" },
		{ "out vec4 color;\nfloat f(int i) { return 0.25; }\nfloat f(float x) { return 0.75; }\nvoid main() { color = vec4(f(1)); }",
			"out vec4 color;\nfloat f(int i)\n{\n  return 0.25;\n}\nfloat f(float x)\n{\n  return 0.75;\n}\n"
			"void main()\n{\n  color = vec4(f(1));\n}" },
		{ "out vec4 color;\nfloat rand(float n) { return n*0.5; }\nfloat rand(vec2 p) { return p.x*p.y; }\n"
			"void main() { color = vec4(rand(0.5), rand(vec2(0.5)), 0.0, 1.0); }",
			"out vec4 color;\nfloat rand(float n)\n{\n  return n*0.5;\n}\nfloat rand(vec2 p)\n{\n  return p.x*p.y;\n}\n"
			"void main()\n{\n  color = vec4(rand(0.5), rand(vec2(0.5)), 0.0, 1.0);\n}" },
		{ "out vec4 color;\nfloat pick(float x) { return x; }\nfloat pick() { return 0.0; }\nvoid main() { color = vec4(pick(0.75)); }",
			"out vec4 color;\nfloat pick(float x)\n{\n  return x;\n}\nfloat pick()\n{\n  return 0.0;\n}\n"
			"void main()\n{\n  color = vec4(pick(0.75));\n}" } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.module);
		try
		{
			// Each module is compiled as a fragment stage, which prints the #version 130 expected
			// below.
			compile(std::string("#pragma VYN stage(fragment)\n")+c.module);
		}
		catch(const std::runtime_error& e)
		{
			// A compile error fails just this case, and the loop moves on to the next one.
			ADD_FAILURE() << e.what();
			continue;
		}
		EXPECT_EQ(text(FRAGMENT), std::string("#version 130\n")+c.printed);
	}
}

} // namespace
