// Compiler of shading-language modules: imports, stage merging, the passes, and GLSL text per stage.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "core/non_copyable.h"
#include "gl/glsl/program_compiler_visitor.h"

namespace Vyn {
namespace DataFile {
class Collection;
}
namespace IO {
class Base;
}

namespace GL {

class Program;

/* Turns one module into a syntax tree with a section per shader stage, runs
the passes over each stage and prints each as GLSL.  Each import is taken in
once per compiler, from the collection when one is given, otherwise from the
built-in module library.  The context's shading-language version decides how
far stages are converted to older language forms (see LegacyConverter). */
class ProgramCompiler: public ProgramCompilerBase, private NonCopyable
{
public:
	class DeclarationCombiner;
	class DeclarationReorderer;
	class FunctionResolver;
	class VariableResolver;
	class InterfaceGenerator;
	class ExpressionEvaluator;
	class ConstantConditionEliminator;
	class InlineableFunctionLocator;
	class FunctionInliner;
	class UnusedVariableLocator;
	class UnusedFunctionLocator;
	class LegacyConverter;
	class PrecisionRemover;
	class DefaultPrecisionGenerator;
	class Formatter;

protected:
	DataFile::Collection* resources = nullptr;
	std::unique_ptr<ProgramSyntax::Module> module;
	std::set<std::string> imported;  // file names taken in so far; compile keeps them
	bool optimization_enabled = true;  // off only in tests that compare with and without the loop

public:
	ProgramCompiler();
	~ProgramCompiler();

	/* Each compile replaces the module.  Parse errors pass through; an import
	that no source has throws std::runtime_error "module NAME not found"; a
	non-zero fragment-output location on a context without GL_EXT_gpu_shader4
	throws unsupported_extension.  Needs the context's version information. */
	void compile(const std::string& source, const std::string& src_name);
	void compile(IO::Base& io, DataFile::Collection* resources, const std::string& src_name);
	void compile(IO::Base& io, const std::string& src_name);

	/* Creates and attaches a shader per stage and binds the locations the
	source gave.  Throws invalid_operation "ProgramCompiler::add_shaders"
	before any compile, and a shader's compile_error (shaders made before it
	stay attached). */
	void add_shaders(Program& program);
	void post_link(Program&) { }

protected:
	void append_module(ProgramSyntax::Module& source_module);
	void import(const std::string& name);
	void append_stage(ProgramSyntax::Stage& source_stage);
	void process();
	void generate(ProgramSyntax::Stage& stage);
	// Whether anything was removed.
	bool optimize(ProgramSyntax::Stage& stage);
	void finalize(ProgramSyntax::Stage& stage);
	static void inject_block(ProgramSyntax::Block& target, const ProgramSyntax::Block& source);
	static std::string format_stage(ProgramSyntax::Stage& stage);

	// The built-in declarations of the stage type, or null when it has none.
	static ProgramSyntax::Stage* get_builtins(ProgramSyntax::StageType type);
	static ProgramSyntax::Module* create_builtins_module();
	static ProgramSyntax::Module* get_builtins_module();
};

} // namespace GL
} // namespace Vyn
