// Where the version and extension queries read the context: the current GL
// context, or a stand-in that tests install.
#pragma once

#include <optional>
#include <unordered_set>
#include <string>

#include <GL/gl.h>

#include "gl/version.h"

namespace Vyn {
namespace GL {

using ProcAddress = void (*)();

namespace Detail {

class ContextSource
{
public:
	virtual ~ContextSource() = default;

	// glGetString; null when the context has no such string.
	virtual const char* get_string(GLenum name) = 0;
	// glGetIntegerv into value, which keeps what it held when the query is rejected.
	virtual void get_integer(GLenum name, int& value) = 0;
	// The platform lookup; null when it fails.
	virtual ProcAddress get_proc_address(const std::string& name) = 0;
};

// What the queries have read from the context; filled on first use, never refreshed.
struct QueryCache
{
	std::optional<Version> gl_version;
	std::optional<Version> glsl_version;
	std::optional<bool> compatibility;
	bool disabled_filled = false;
	std::unordered_set<std::string> disabled;
	bool supported_filled = false;
	std::unordered_set<std::string> supported;
};

ContextSource& context_source();
QueryCache& query_cache();

// Makes the queries read from source (null: the current GL context again) and
// forgets everything read so far: the caches, every extension object's level
// and every entry point. The source must outlive its use.
void use_context_source(ContextSource* source);

} // namespace Detail
} // namespace GL
} // namespace Vyn
