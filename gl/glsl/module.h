// A parsed module: the shared section and the stage sections of one text.
#pragma once

#include <list>
#include <map>
#include <string>

#include "gl/glsl/program_syntax.h"
#include "gl/version.h"

namespace Vyn {
namespace GL {
namespace ProgramSyntax {

// Stage sections follow one another in increasing order of these values.
enum StageType
{
	SHARED,
	VERTEX,
	GEOMETRY,
	FRAGMENT
};

/* One section of a module.  A copy clones the content; the maps and previous
are copied as they are. */
struct Stage
{
	StageType type;
	Stage* previous = nullptr;
	Block content;
	// Filled by the compiler.
	std::map<std::string, VariableDeclaration*> in_variables;
	std::map<std::string, VariableDeclaration*> out_variables;
	std::map<std::string, unsigned> locations;
	Version required_version;

	explicit Stage(StageType t): type(t) { }
};

struct Module
{
	Stage shared;
	// Element addresses stay valid: previous links point into the list.
	std::list<Stage> stages;

	Module(): shared(SHARED) { }
};

} // namespace ProgramSyntax
} // namespace GL
} // namespace Vyn
