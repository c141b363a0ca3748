/*
 * Routes the version and extension queries through a replaceable source, which by default reads
 * the current GL context and the platform's entry-point lookup. Installing a source clears the
 * query cache and resets every extension level and entry point, so nothing read from the old
 * source survives.
 */
#include "gl/detail/context_source.h"

#include "gl/detail/extension_table.h"
#include "platform/glx_proc_address.h"

namespace Vyn {
namespace GL {
namespace Detail {

namespace {

class CurrentContext: public ContextSource
{
public:
	const char* get_string(GLenum name) override
	{ return reinterpret_cast<const char*>(glGetString(name)); }

	void get_integer(GLenum name, int& value) override
	{ glGetIntegerv(name, &value); }

	ProcAddress get_proc_address(const std::string& name) override
	{ return Platform::gl_proc_address(name.c_str()); }
};

CurrentContext current_context;
// Points at the real context until use_context_source installs something else.
ContextSource* installed_source = &current_context;

} // namespace

ContextSource& context_source()
{
	return *installed_source;
}

QueryCache& query_cache()
{
	// Function-local so it exists before its first use by any query.
	static QueryCache cache;
	return cache;
}

void use_context_source(ContextSource* source)
{
	// Null brings back the current GL context.
	installed_source = source ? source : &current_context;
	// Resetting the cache makes the next queries read again from the new source.
	query_cache() = QueryCache();
	forget_extension_levels();
}

} // namespace Detail
} // namespace GL
} // namespace Vyn
