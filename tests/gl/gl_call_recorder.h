// Counts calls through chosen GL entry points: each one is replaced by a
// wrapper that notes its name and calls the real function, until the recorder
// is destroyed.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace Vyn::Test {

class GLCallRecorder
{
public:
	GLCallRecorder() = default;
	GLCallRecorder(const GLCallRecorder&) = delete;
	GLCallRecorder& operator=(const GLCallRecorder&) = delete;
	~GLCallRecorder()
	{
		for(auto i = restores.rbegin(); i!=restores.rend(); ++i)
			(*i)();
	}

	// Wraps a loaded entry point (GL::glUseProgram); a null one stays null.
	template<auto& entry>
	void record(const char* name)
	{
		using Hook = EntryHook<entry, std::remove_reference_t<decltype(entry)>>;
		if(!entry)
			return;
		Hook::original = entry;
		Hook::name = name;
		Hook::recorder = this;
		entry = &Hook::call;
		restores.push_back([] { entry = Hook::original; });
	}

	// Every recorded call since the start or the last clear, in order.
	const std::vector<std::string>& get_calls() const { return calls; }
	int count(const std::string& name) const
	{
		int n = 0;
		for(const std::string& call: calls)
			n += call==name;
		return n;
	}
	void clear() { calls.clear(); }

private:
	template<auto& entry, typename Pointer>
	struct EntryHook;

	template<auto& entry, typename R, typename... Args>
	struct EntryHook<entry, R (*)(Args...)>
	{
		static inline R (*original)(Args...) = nullptr;
		static inline const char* name = nullptr;
		static inline GLCallRecorder* recorder = nullptr;

		static R call(Args... args)
		{
			recorder->calls.push_back(name);
			return original(args...);
		}
	};

	std::vector<std::string> calls;
	std::vector<std::function<void()>> restores;
};

} // namespace Vyn::Test

// Records the entry point GL::name under its own name.
#define VYN_RECORD_GL(recorder, name) (recorder).record<::Vyn::GL::name>(#name)
