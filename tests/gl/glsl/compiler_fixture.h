// Test helpers: compiling modules under a pretended shading-language version
// and reading back each stage as printed text.
#pragma once

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "gl/glsl/program_compiler.h"
#include "tests/support/gl_fake_context.h"

namespace GlslTest {

using namespace Vyn::GL::ProgramSyntax;

// Opens up the compiler's module and its optimisation switch.
class TestCompiler: public Vyn::GL::ProgramCompiler
{
public:
	using ProgramCompiler::format_stage;
	using ProgramCompiler::imported;
	using ProgramCompiler::module;
	using ProgramCompiler::optimization_enabled;
};

class CompilerTest: public ::testing::Test
{
protected:
	std::optional<Vyn::Test::FakeGLContext> context;
	TestCompiler compiler;

	CompilerTest() { use_glsl("4.50"); }

	// The version the context reports from now on.
	void use_glsl(const char* version)
	{
		context.reset();
		context.emplace();
		context->glsl_version = version;
	}

	void compile(const std::string& text, bool optimize = true)
	{
		compiler.optimization_enabled = optimize;
		compiler.compile(text, "test.glsl");
	}

	Stage& stage(StageType type)
	{
		for(Stage& s: compiler.module->stages)
			if(s.type==type)
				return s;
		throw std::logic_error("no such stage");
	}

	std::string text(StageType type) { return TestCompiler::format_stage(stage(type)); }

	// Every stage, each after a line "-- vertex" and the like.
	std::string print()
	{
		static const char* const names[] = { "shared", "vertex", "geometry", "fragment" };
		std::string out;
		for(Stage& s: compiler.module->stages)
			out += std::string(out.empty() ? "" : "\n")+"-- "+names[s.type]+"\n"+TestCompiler::format_stage(s);
		return out;
	}

	// Compiled and printed in one step.
	std::string compiled(const std::string& text, bool optimize = true)
	{
		compile(text, optimize);
		return print();
	}

	template<typename T, typename... Args>
	auto run(StageType type, Args&&... args)
	{
		return TestCompiler::apply<T>(stage(type), std::forward<Args>(args)...);
	}
};

} // namespace GlslTest
