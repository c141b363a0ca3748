// Records the GL calls the engine makes, by function name, in order.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Vyn::Test {

/* While a recorder lives, calls to the OpenGL 1.1 functions that the engine
uses (interposed by this test support) and to every entry point the engine
has loaded so far (wrappers swapped into its pointers) are written down,
from whichever thread makes them, as are the lookups of entry points.
Entry points loaded while it records are not seen.  One recorder at a time. */
class GLCallRecorder
{
public:
	GLCallRecorder();
	~GLCallRecorder();
	GLCallRecorder(const GLCallRecorder&) = delete;
	GLCallRecorder& operator=(const GLCallRecorder&) = delete;

	// Not while another thread may call the GL.
	const std::vector<std::string>& get_calls() const { return calls; }
	unsigned count(const std::string& name) const;
	// The calls made on threads other than the recorder's own.
	std::vector<std::string> get_calls_off_thread() const;
	void clear();

	// Writes the call down; any thread.
	void record(const char* name);

private:
	const std::thread::id own_thread = std::this_thread::get_id();
	mutable std::mutex mutex;
	// All of them, in order.
	std::vector<std::string> calls;
	std::vector<std::string> calls_off_thread;
};

/* Decides every extension, which loads every entry point the context offers,
so that a recorder made afterwards sees every call the engine can make. */
void load_every_entry_point();

} // namespace Vyn::Test
