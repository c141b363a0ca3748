// The extension table: what each extension object tests and which entry
// points it loads, and the init function that reads it.
#pragma once

#include <span>

#include "gl/extension.h"
#include "gl/version.h"

namespace Vyn {
namespace GL {
namespace Detail {

// is_supported with the extension name when set, else with the two versions.
struct ClauseTest
{
	const char* extension = nullptr;
	Version core;
	Version deprecated;
};

// Holds when every test holds, tried left to right.
struct Clause
{
	ClauseTest tests[3];
	unsigned test_count = 0;
	Extension::SupportLevel level = Extension::UNSUPPORTED;
	// Appended to the entry points' names in EXTENSION mode.
	const char* suffix = "";
};

struct ExtensionRow
{
	const Extension* extension;
	// Whether the init function first asks is_disabled for the extension's name.
	bool disabled_test;
	Clause clauses[3];
	unsigned clause_count;
};

struct EntryPoint
{
	const Extension* extension;
	const char* name;
	// Loaded in EXTENSION mode instead of the name with the clause's suffix.
	const char* extension_name;
	// Not loaded in EXTENSION mode.
	bool core_only;
	void (*store)(ProcAddress address);
	ProcAddress (*load)();
};

// In registration order.
std::span<const ExtensionRow> extension_rows();
std::span<const EntryPoint> entry_points();

// The init function of every extension object: the level of the first clause
// that holds, with its entry points loaded, or UNSUPPORTED with none loaded.
int evaluate_extension(const Extension& extension);

// Every extension object back to unevaluated, every entry point to null.
void forget_extension_levels();

struct ExtensionState
{
	static bool is_evaluated(const Extension& extension) { return extension.init_done; }
	static int level(const Extension& extension) { return extension.support; }
	static void forget(const Extension& extension)
	{
		extension.init_done = false;
		extension.support = Extension::UNSUPPORTED;
	}
};

} // namespace Detail
} // namespace GL
} // namespace Vyn
