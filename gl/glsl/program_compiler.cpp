/*
 * Builds one merged module from a source and the modules it imports, then turns each stage into
 * GLSL for a Program. compile parses the source and append_module takes in imports depth first
 * before merging the module's shared section and stages into the compiler's module. process then
 * runs generate on every stage, the optimization loop and finalize, in that order. add_shaders
 * must come after a compile; it formats each stage and attaches a shader of the matching kind.
 */
#include "gl/glsl/program_compiler.h"

#include <algorithm>
#include <stdexcept>

#include "datafile/builtin_source.h"
#include "datafile/collection.h"
#include "gl/builtin_library.h"
#include "gl/extensions.h"
#include "gl/fragment_shader.h"
#include "gl/geometry_shader.h"
#include "gl/invalid_operation.h"
#include "gl/program.h"
#include "gl/vertex_shader.h"
#include "gl/glsl/constant_condition_eliminator.h"
#include "gl/glsl/declaration_combiner.h"
#include "gl/glsl/declaration_reorderer.h"
#include "gl/glsl/default_precision_generator.h"
#include "gl/glsl/detail/link_cleaner.h"
#include "gl/glsl/formatter.h"
#include "gl/glsl/function_inliner.h"
#include "gl/glsl/function_resolver.h"
#include "gl/glsl/inlineable_function_locator.h"
#include "gl/glsl/interface_generator.h"
#include "gl/glsl/legacy_converter.h"
#include "gl/glsl/precision_remover.h"
#include "gl/glsl/program_parser.h"
#include "gl/glsl/unused_function_locator.h"
#include "gl/glsl/unused_variable_locator.h"
#include "gl/glsl/variable_resolver.h"
#include "io/base.h"
#include "strings/format.h"

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

namespace {

// The program takes the shader; it is freed should attaching throw.
void attach_owned(Program& program, std::unique_ptr<Shader> shader)
{
	program.attach_shader_owned(shader.get());
	shader.release();
}

} // namespace

ProgramCompiler::ProgramCompiler() = default;

ProgramCompiler::~ProgramCompiler() = default;

void ProgramCompiler::compile(const std::string& source, const std::string& src_name)
{
	// The string form has no collection, so its imports come from the built-in library.
	resources = nullptr;
	module = std::make_unique<Module>();
	ProgramParser parser;
	// Marked before parsing, so an import naming the source itself is skipped: with src_name
	// "foo.glsl", import foo finds "foo.glsl" already recorded.
	imported.insert(src_name);
	// The parsed module belongs to the local parser; its statements are inserted into module's
	// stages before the parser is destroyed.
	append_module(*parser.parse(source, src_name));
	process();
}

void ProgramCompiler::compile(IO::Base& io, DataFile::Collection* res, const std::string& src_name)
{
	resources = res;
	module = std::make_unique<Module>();
	ProgramParser parser;
	imported.insert(src_name);
	append_module(*parser.parse(io, src_name));
	process();
}

void ProgramCompiler::compile(IO::Base& io, const std::string& src_name)
{
	compile(io, nullptr, src_name);
}

/* Imports are taken in first, depth first, so that the declarations of
imported modules precede those of the importing one. */
void ProgramCompiler::add_shaders(Program& program)
{
	// module is set only by compile, so a null module means no compile has run yet.
	if(!module)
		throw invalid_operation("ProgramCompiler::add_shaders");

	for(Stage& stage: module->stages)
	{
		if(stage.type==VERTEX)
		{
			attach_owned(program, std::make_unique<VertexShader>(format_stage(stage)));
			// Attribute locations from the source are bound only for the vertex stage.
			for(const auto& location: stage.locations)
				program.bind_attribute(location.second, location.first);
		}
		else if(stage.type==GEOMETRY)
			attach_owned(program, std::make_unique<GeometryShader>(format_stage(stage)));
		else if(stage.type==FRAGMENT)
		{
			attach_owned(program, std::make_unique<FragmentShader>(format_stage(stage)));
			// Without EXT_gpu_shader4 the fragment output locations are left unbound.
			if(EXT_gpu_shader4)
				for(const auto& location: stage.locations)
					program.bind_fragment_data(location.second, location.first);
		}
	}
}

void ProgramCompiler::append_module(Module& source_module)
{
	// Only the shared section is searched for imports, and each is imported before this module's
	// own statements are appended, so imported declarations come first.
	const std::vector<Import*> imports = apply<NodeGatherer<Import>>(source_module.shared);
	for(const Import* imp: imports)
		import(imp->module);
	// The import statements are taken out so that none reaches the merged module.
	apply<NodeRemover>(source_module.shared, std::set<Node*>(imports.begin(), imports.end()));

	// The shared section goes in first, then the stages in their list order.
	append_stage(source_module.shared);
	for(Stage& stage: source_module.stages)
		append_stage(stage);
}

void ProgramCompiler::import(const std::string& name)
{
	// import foo is looked up and recorded as "foo.glsl", before it is parsed, so an import cycle
	// stops at the second visit.
	const std::string file_name = name+".glsl";
	if(imported.count(file_name))
		return;
	imported.insert(file_name);

	// With a collection the file comes only from it; the built-in library is used only when no
	// collection was given.
	std::unique_ptr<IO::Base> io(resources ? resources->open_raw(file_name) : get_builtin_library().open(file_name));
	if(!io)
		throw std::runtime_error(format("module %s not found", name));

	ProgramParser parser;
	append_module(*parser.parse(*io, file_name));
}

void ProgramCompiler::append_stage(Stage& source_stage)
{
	Stage* target = &module->shared;
	if(source_stage.type!=SHARED)
	{
		std::list<Stage>& stages = module->stages;
		// stages is kept sorted by type, so the first stage whose type is not below the source's
		// is either the match or the place to insert before. With vertex and fragment present, a
		// geometry section stops at fragment and is inserted in front of it.
		auto i = std::find_if(stages.begin(), stages.end(), [&source_stage](const Stage& s){ return s.type>=source_stage.type; });
		if(i==stages.end() || i->type!=source_stage.type)
		{
			i = stages.emplace(i, source_stage.type);
			// The new stage takes its list predecessor as previous and the following stage is
			// relinked to it, so the previous chain stays in list order.
			i->previous = (i==stages.begin() ? nullptr : &*std::prev(i));
			if(std::next(i)!=stages.end())
				std::next(i)->previous = &*i;
		}
		target = &*i;
	}

	NodeList<Node>& body = target->content.body;
	body.insert(body.end(), source_stage.content.body.begin(), source_stage.content.body.end());
	// DeclarationCombiner runs over the whole target after each append, old and new statements
	// together.
	apply<DeclarationCombiner>(*target);
}

void ProgramCompiler::process()
{
	// Every stage is generated before the optimization loop starts.
	for(Stage& stage: module->stages)
		generate(stage);

	// Back to the first stage after every removal: removing an input can make
	// an earlier stage's output unused.
	std::list<Stage>& stages = module->stages;
	// The loop ends once a full pass over the stages removes nothing; with optimization_enabled
	// false it does not run at all.
	for(auto i = stages.begin(); optimization_enabled && i!=stages.end(); )
	{
		if(optimize(*i))
			i = stages.begin();
		else
			++i;
	}

	for(Stage& stage: module->stages)
		finalize(stage);
}

void ProgramCompiler::generate(Stage& stage)
{
	// The shared declarations are cloned, so each stage gets its own copy at its front.
	inject_block(stage.content, module->shared.content);
	apply<DeclarationReorderer>(stage);
	apply<FunctionResolver>(stage);
	apply<VariableResolver>(stage);
	apply<InterfaceGenerator>(stage);
	// VariableResolver, DeclarationReorderer and FunctionResolver run again after
	// InterfaceGenerator, so they also see the tree it leaves; LegacyConverter comes last.
	apply<VariableResolver>(stage);
	apply<DeclarationReorderer>(stage);
	apply<FunctionResolver>(stage);
	apply<LegacyConverter>(stage);
}

bool ProgramCompiler::optimize(Stage& stage)
{
	// Only removal decides the result: eliminating conditions and inlining alone still return
	// false.
	apply<ConstantConditionEliminator>(stage);

	std::set<FunctionDeclaration*> inlineable = apply<InlineableFunctionLocator>(stage);
	apply<FunctionInliner>(stage, inlineable);

	std::set<Node*> unused = apply<UnusedVariableLocator>(stage);
	std::set<Node*> unused_functions = apply<UnusedFunctionLocator>(stage);
	unused.insert(unused_functions.begin(), unused_functions.end());

	if(unused.empty())
		return false;
	// LinkCleaner gets the same set and runs before NodeRemover takes the nodes out.
	apply<Detail::LinkCleaner>(stage, unused);
	apply<NodeRemover>(stage, unused);
	return true;
}

void ProgramCompiler::finalize(Stage& stage)
{
	// OpenGL ES gets DefaultPrecisionGenerator; any other API has its precision stripped by
	// PrecisionRemover.
	if(get_gl_api()==OPENGL_ES)
		apply<DefaultPrecisionGenerator>(stage);
	else
		apply<PrecisionRemover>(stage);
}

void ProgramCompiler::inject_block(Block& target, const Block& source)
{
	// front stays on the original first statement, so each clone is inserted before it and the
	// source order is kept: target [x] with source [a, b] becomes [a, b, x].
	NodeList<Node>::iterator front = target.body.begin();
	for(const RefPtr<Node>& statement: source.body)
		target.body.insert(front, RefPtr<Node>(statement->clone()));
}

std::string ProgramCompiler::format_stage(Stage& stage)
{
	return apply<Formatter>(stage);
}

Stage* ProgramCompiler::get_builtins(StageType type)
{
	// Returns the first stage of the type; there is none for fragment, whose source has no
	// section.
	Module* builtins = get_builtins_module();
	for(Stage& stage: builtins->stages)
		if(stage.type==type)
			return &stage;
	return nullptr;
}

Module* ProgramCompiler::get_builtins_module()
{
	// Built on first use and kept for the program's life; the function-local static makes that
	// first initialisation thread-safe.
	static const RefPtr<Module> builtins(create_builtins_module());
	return builtins.get();
}

/* Parsed and resolved once; the resolution runs without the built-in scope
that it is making. */
Module* ProgramCompiler::create_builtins_module()
{
	// Declares gl_PerVertex as the vertex output, and as the geometry input array gl_in and the
	// geometry output.
	static const char source[] =
		"#pragma VYN stage(vertex)\n"
		"out gl_PerVertex {\n"
		"  vec4 gl_Position;\n"
		"  float gl_ClipDistance[];\n"
		"};\n"
		"#pragma VYN stage(geometry)\n"
		"in gl_PerVertex {\n"
		"  vec4 gl_Position;\n"
		"  float gl_ClipDistance[];\n"
		"} gl_in[];\n"
		"out gl_PerVertex {\n"
		"  vec4 gl_Position;\n"
		"  float gl_ClipDistance[];\n"
		"};\n";

	ProgramParser parser;
	// Copy-constructed out of the parser's module, which goes with the parser at return.
	std::unique_ptr<Module> builtins = std::make_unique<Module>(*parser.parse(source, "<builtin>"));
	Stage* previous = nullptr;
	for(Stage& stage: builtins->stages)
	{
		// Set again on the copy, so that previous points into builtins rather than into the
		// parser's module.
		stage.previous = previous;
		previous = &stage;
		VariableResolver resolver;
		// The qualified call runs Visitor's apply directly, not any override VariableResolver may
		// have.
		resolver.Visitor::apply(stage);
	}
	// The caller takes ownership of the module.
	return builtins.release();
}

} // namespace GL
} // namespace Vyn
