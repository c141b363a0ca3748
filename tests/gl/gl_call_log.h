// Test helper: wraps GL entry points for a scope and writes down, in order,
// the name of every call made through them.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "gl/extensions.h"

namespace Vyn::Test {

class GLCallLog
{
public:
	GLCallLog() { active = this; }
	~GLCallLog()
	{
		for(auto restore = restores.rbegin(); restore != restores.rend(); ++restore)
			(*restore)();
		active = nullptr;
	}
	GLCallLog(const GLCallLog&) = delete;
	GLCallLog& operator=(const GLCallLog&) = delete;

	// The entry must be loaded already (its extension evaluated); a null one
	// is left alone, as nothing can call it.
	template<auto& entry>
	void watch(const char* name)
	{
		using Hooked = Hook<entry, std::remove_reference_t<decltype(entry)>>;
		if(!entry)
			return;
		Hooked::install(name);
		restores.push_back(&Hooked::restore);
	}

	std::vector<std::string> calls;

private:
	template<auto& entry, typename Pointer>
	struct Hook;

	template<auto& entry, typename R, typename... Args>
	struct Hook<entry, R (*)(Args...)>
	{
		static inline R (*original)(Args...) = nullptr;
		static inline const char* name = nullptr;

		static R call(Args... args)
		{
			if(active)
				active->calls.push_back(name);
			return original(args...);
		}

		static void install(const char* name_)
		{
			name = name_;
			original = entry;
			entry = &call;
		}

		static void restore() { entry = original; }
	};

	static inline GLCallLog* active = nullptr;
	std::vector<void (*)()> restores;
};

} // namespace Vyn::Test

#define VYN_WATCH_GL(log, entry) (log).watch<::Vyn::GL::entry>(#entry)
