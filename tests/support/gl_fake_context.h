// A stand-in for the GL context behind the version and extension queries:
// strings, integers and entry points set by the test, lookups written down.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <GL/glext.h>

#include "gl/detail/context_source.h"

namespace Vyn {
namespace Test {

// Sets (or with null unsets) an environment variable for the life of the object.
class ScopedEnvironment
{
public:
	ScopedEnvironment(const char* name_, const char* value): name(name_)
	{
		if(const char* old = std::getenv(name))
			saved = old;
		set(value);
	}
	~ScopedEnvironment() { set(saved ? saved->c_str() : nullptr); }

	ScopedEnvironment(const ScopedEnvironment&) = delete;
	ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
	void set(const char* value)
	{
		if(value)
			::setenv(name, value, 1);
		else
			::unsetenv(name);
	}

	const char* name;
	std::optional<std::string> saved;
};

// Installed for its lifetime, with every query cache and extension level
// forgotten at both ends. Unset strings read as null, as without a context.
class FakeGLContext: public GL::Detail::ContextSource
{
public:
	std::optional<std::string> version = "4.5 (Compatibility Profile) Mesa 22.3.6";
	std::optional<std::string> glsl_version = "4.50";
	std::optional<std::string> renderer = "llvmpipe (LLVM 15.0.6, 256 bits)";
	// Listed by glGetStringi, and as GL_EXTENSIONS unless extension_string is set;
	// an empty name reads as null from glGetStringi.
	std::vector<std::string> extensions;
	std::optional<std::string> extension_string;
	bool classic_extension_string = true;
	// Unset: the query is rejected and leaves the value alone.
	std::optional<int> profile_mask = GL_CONTEXT_COMPATIBILITY_PROFILE_BIT;
	// Names the lookup fails for.
	std::vector<std::string> unresolved;

	// Every name looked up, in order, and how often each string, integer and
	// glGetStringi entry was read.
	std::vector<std::string> lookups;
	std::map<GLenum, int> string_reads;
	std::map<GLenum, int> integer_reads;
	int indexed_reads = 0;

	FakeGLContext()
	{
		active = this;
		GL::Detail::use_context_source(this);
	}

	~FakeGLContext() override
	{
		GL::Detail::use_context_source(nullptr);
		active = nullptr;
	}

	FakeGLContext(const FakeGLContext&) = delete;
	FakeGLContext& operator=(const FakeGLContext&) = delete;

	const char* get_string(GLenum name) override
	{
		++string_reads[name];
		const std::optional<std::string>* text = nullptr;
		switch(name)
		{
		case GL_VERSION: text = &version; break;
		case GL_SHADING_LANGUAGE_VERSION: text = &glsl_version; break;
		case GL_RENDERER: text = &renderer; break;
		case GL_EXTENSIONS:
			if(!extension_string && classic_extension_string)
				extension_string = join(extensions);
			text = classic_extension_string ? &extension_string : nullptr;
			break;
		}
		return text && *text ? (*text)->c_str() : nullptr;
	}

	void get_integer(GLenum name, int& value) override
	{
		++integer_reads[name];
		if(name == GL_NUM_EXTENSIONS)
			value = static_cast<int>(extensions.size());
		else if(name == GL_CONTEXT_PROFILE_MASK && profile_mask)
			value = *profile_mask;
	}

	GL::ProcAddress get_proc_address(const std::string& name) override
	{
		lookups.push_back(name);
		for(const std::string& failing: unresolved)
			if(failing == name)
				return nullptr;
		if(name == "glGetStringi")
			return reinterpret_cast<GL::ProcAddress>(&get_string_i);
		return address_of(name);
	}

	// A distinct stand-in address per name; never called.
	GL::ProcAddress address_of(const std::string& name)
	{
		return reinterpret_cast<GL::ProcAddress>(&addresses[name]);
	}

	// The name whose stand-in the address is; "" for null, "?" for any other.
	std::string name_of(GL::ProcAddress address) const
	{
		if(!address)
			return "";
		for(const auto& entry: addresses)
			if(reinterpret_cast<const void*>(address) == &entry.second)
				return entry.first;
		return "?";
	}

	int reads_of_string(GLenum name) const { return count(string_reads, name); }
	int reads_of_integer(GLenum name) const { return count(integer_reads, name); }

private:
	static std::string join(const std::vector<std::string>& names)
	{
		std::string text;
		for(const std::string& name: names)
			text += name + " ";
		return text;
	}

	static int count(const std::map<GLenum, int>& reads, GLenum name)
	{
		auto found = reads.find(name);
		return found == reads.end() ? 0 : found->second;
	}

	static const GLubyte* APIENTRY get_string_i(GLenum name, GLuint index)
	{
		++active->indexed_reads;
		if(name != GL_EXTENSIONS || index >= active->extensions.size() || active->extensions[index].empty())
			return nullptr;
		return reinterpret_cast<const GLubyte*>(active->extensions[index].c_str());
	}

	std::map<std::string, char> addresses;
	static inline FakeGLContext* active = nullptr;
};

} // namespace Test
} // namespace Vyn
