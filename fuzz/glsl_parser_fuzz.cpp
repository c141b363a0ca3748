// Parses arbitrary bytes as a shading-language module, from a string and from a
// stream (which must agree), then copies every section, walks the copies, edits
// their blocks through a block modifier and destroys it all.
#include <cstddef>
#include <cstdint>
#include <list>
#include <stdexcept>
#include <string>

#include "gl/glsl/program_compiler_visitor.h"
#include "gl/glsl/program_parser.h"
#include "io/memory.h"

namespace {

using namespace Vyn::GL;
using namespace Vyn::GL::ProgramSyntax;

// Counts the nodes that a traversal reaches through the four commonest kinds.
class Counter: public TraversingVisitor
{
public:
	unsigned count = 0;

	using TraversingVisitor::visit;

	void visit(Block& block) override { ++count; TraversingVisitor::visit(block); }
	void visit(VariableReference&) override { ++count; }
	void visit(Literal&) override { ++count; }
	void visit(BinaryExpression& binary) override { ++count; TraversingVisitor::visit(binary); }
};

// Drops expression statements, doubles declarations and replaces conditionals by their bodies.
class Shuffler: public ProgramCompilerBase::BlockModifier
{
public:
	using BlockModifier::visit;

	void visit(ExpressionStatement&) override { remove_node = true; }

	void visit(VariableDeclaration& var) override
	{
		BlockModifier::visit(var);
		insert_nodes.push_back(Vyn::RefPtr<Node>(var.clone()));
	}

	void visit(Conditional& cond) override
	{
		BlockModifier::visit(cond);
		flatten_block(cond.body);
	}
};

// The statement counts of the sections, or the error text; module is null after an error.
std::string summary(ProgramParser& parser, const std::string& text, bool from_stream, Module*& module)
{
	module = nullptr;
	try
	{
		if(from_stream)
		{
			Vyn::IO::Memory io(text.data(), text.size());
			module = parser.parse(io, "fuzz.glsl");
		}
		else
			module = parser.parse(text, "fuzz.glsl");

		std::string counts = std::to_string(module->shared.content.body.size());
		StageType last = SHARED;
		for(const Stage& stage: module->stages)
		{
			if(stage.type<=last)
				__builtin_trap();
			last = stage.type;
			counts += " "+std::to_string(stage.content.body.size());
		}
		return counts;
	}
	catch(const std::runtime_error& e)
	{
		if(std::string(e.what()).rfind("fuzz.glsl:", 0)!=0)
			__builtin_trap();
		module = nullptr;
		return e.what();
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	const std::string text(reinterpret_cast<const char*>(data), size);
	ProgramParser stream_parser;
	ProgramParser parser;
	Module* streamed;
	Module* module;
	if(summary(stream_parser, text, true, streamed)!=summary(parser, text, false, module))
		__builtin_trap();
	if(!module)
		return 0;

	std::list<Stage> copies(1, module->shared);
	copies.insert(copies.end(), module->stages.begin(), module->stages.end());
	for(Stage& copy: copies)
	{
		Counter before;
		copy.content.visit(before);
		ProgramCompilerBase::apply<Shuffler>(copy);
		Counter after;
		copy.content.visit(after);
	}
	return 0;
}
