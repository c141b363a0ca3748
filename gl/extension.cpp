/*
 * Decides whether a named GL extension may be used by combining the context's own list with a
 * disable set. The disable set is built from an environment variable and a renderer-string check.
 * Both sets live in the shared query cache and are each filled once on first use, guarded by their
 * own flag. Extension's bool conversion caches its init function's level in the same way.
 */
#include "gl/extension.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <GL/gl.h>
#include <GL/glext.h>

#include "strings/utils.h"

namespace Vyn {
namespace GL {

namespace {

const char* const name_separators = " \t\r\n";

void insert_pieces(std::unordered_set<std::string>& names, const char* text)
{
	for(std::string& name: split(text, name_separators))
		names.insert(std::move(name));
}

// Primitive restart misbehaves on these drivers, and so do uniform buffers below GL 2.0.
void disable_for_renderer(std::unordered_set<std::string>& disabled)
{
	const char* renderer = Detail::context_source().get_string(GL_RENDERER);
	// A null renderer string skips every workaround.
	if(!renderer || (!std::strstr(renderer, "Radeon") && !std::strstr(renderer, "AMD")))
		return;
	disabled.insert("GL_NV_primitive_restart");
	disabled.insert("GL_VYN_primitive_restart");
	if(get_gl_version().major <= 1)
		disabled.insert("GL_ARB_uniform_buffer_object");
}

void read_extension_list(std::unordered_set<std::string>& supported)
{
	Detail::ContextSource& source = Detail::context_source();
	// From GL 3 on, names are read one per index through glGetStringi. Older contexts give one
	// blank-separated string. If glGetStringi cannot be loaded, the loop stops at once and nothing
	// is listed.
	if(get_gl_version().major >= 3)
	{
		const auto get_string_i = reinterpret_cast<PFNGLGETSTRINGIPROC>(get_proc_address("glGetStringi"));
		int count = 0;
		source.get_integer(GL_NUM_EXTENSIONS, count);
		for(int i = 0; get_string_i && i < count; ++i)
			if(const GLubyte* name = get_string_i(GL_EXTENSIONS, i))
				supported.insert(reinterpret_cast<const char*>(name));
	}
	else if(const char* names = source.get_string(GL_EXTENSIONS))
		insert_pieces(supported, names);
}

} // namespace

ProcAddress get_proc_address(const std::string& name)
{
	return Detail::context_source().get_proc_address(name);
}

bool is_disabled(const std::string& name)
{
	Detail::QueryCache& cache = Detail::query_cache();
	if(!cache.disabled_filled)
	{
		if(const char* names = std::getenv("VYNGL_DISABLE_EXTENSIONS"))
			insert_pieces(cache.disabled, names);
		disable_for_renderer(cache.disabled);
		// The flag is set only after filling, so an exception leaves the set unfilled and the next
		// call fills it again; names added twice collapse in the set.
		cache.disabled_filled = true;
	}
	return cache.disabled.count(name);
}

bool is_supported(const std::string& name)
{
	// Checked first, so a disabled name answers false without reading the context's list.
	if(is_disabled(name))
		return false;
	Detail::QueryCache& cache = Detail::query_cache();
	if(!cache.supported_filled)
	{
		read_extension_list(cache.supported);
		cache.supported_filled = true;
	}
	return cache.supported.count(name);
}

Extension::operator bool() const
{
	if(!init_done)
	{
		support = init();
		init_done = true;
	}
	// Both EXTENSION and CORE count as supported.
	return support > UNSUPPORTED;
}

} // namespace GL
} // namespace Vyn
