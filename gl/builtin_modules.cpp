/*
 * Copies each entry of the built-in module text table into a source, under the entry's name and
 * with its stated size.
 */
#include "gl/builtin_modules.h"

#include "datafile/builtin_source.h"
#include "gl/detail/builtin_module_texts.h"

namespace Vyn::GL {

void add_builtin_modules(DataFile::BuiltinSource& source)
{
	for(unsigned i = 0; i<Detail::builtin_module_count; ++i)
	{
		const Detail::BuiltinModuleText& module = Detail::builtin_module_texts[i];
		source.add_object(module.name, module.text, module.size);
	}
}

} // namespace Vyn::GL
