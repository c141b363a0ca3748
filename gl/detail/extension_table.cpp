/*
 * Resolves an extension object's support level from its row in the table. The first clause whose
 * tests all hold sets the level and decides which entry-point names are loaded.
 * forget_extension_levels undoes every evaluation so the next query starts again.
 */
#include "gl/detail/extension_table.h"

#include <stdexcept>
#include <string>

namespace Vyn {
namespace GL {
namespace Detail {

namespace {

const ExtensionRow& find_row(const Extension& extension)
{
	for(const ExtensionRow& row: extension_rows())
		if(row.extension == &extension)
			return row;
	// Every extension object must have a row in the table; an unregistered one is a logic error.
	throw std::logic_error("evaluate_extension");
}

bool holds(const ClauseTest& test)
{
	return test.extension ? is_supported(test.extension) : is_supported(test.core, test.deprecated);
}

bool holds(const Clause& clause)
{
	for(unsigned i = 0; i < clause.test_count; ++i)
		if(!holds(clause.tests[i]))
			return false;
	return true;
}

void load_entry_points(const Extension& extension, const Clause& clause)
{
	for(const EntryPoint& entry: entry_points())
	{
		if(entry.extension != &extension)
			continue;
		// A CORE clause loads the plain name; otherwise an explicit extension name wins, else the
		// clause suffix is appended, so "glFoo" with suffix "ARB" loads "glFooARB". Entry points
		// marked core_only stay unloaded outside core.
		if(clause.level == Extension::CORE)
			entry.store(get_proc_address(entry.name));
		else if(entry.extension_name)
			entry.store(get_proc_address(entry.extension_name));
		else if(!entry.core_only)
			entry.store(get_proc_address(entry.name + std::string(clause.suffix)));
	}
}

} // namespace

int evaluate_extension(const Extension& extension)
{
	const ExtensionRow& row = find_row(extension);
	// A disabled extension is reported unsupported before any clause is tried or any entry point
	// loaded.
	if(row.disabled_test && is_disabled(extension.get_name()))
		return Extension::UNSUPPORTED;
	// Clauses are tried in table order, so an earlier clause takes precedence over a later one
	// that also holds.
	for(unsigned i = 0; i < row.clause_count; ++i)
		if(holds(row.clauses[i]))
		{
			load_entry_points(extension, row.clauses[i]);
			return row.clauses[i].level;
		}
	return Extension::UNSUPPORTED;
}

void forget_extension_levels()
{
	for(const ExtensionRow& row: extension_rows())
		ExtensionState::forget(*row.extension);
	for(const EntryPoint& entry: entry_points())
		entry.store(nullptr);
}

} // namespace Detail
} // namespace GL
} // namespace Vyn
