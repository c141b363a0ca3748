// Records the GL calls the engine makes, by function name, in order.
#pragma once

#include <string>
#include <vector>

namespace Vyn::Test {

/* While a recorder lives, calls to the OpenGL 1.1 functions that the engine
uses (interposed by this test support) and to every entry point the engine
has loaded so far (wrappers swapped into its pointers) are written down.
Entry points loaded while it records are not seen.  One recorder at a time. */
class GLCallRecorder
{
public:
	GLCallRecorder();
	~GLCallRecorder();
	GLCallRecorder(const GLCallRecorder&) = delete;
	GLCallRecorder& operator=(const GLCallRecorder&) = delete;

	const std::vector<std::string>& get_calls() const { return calls; }
	unsigned count(const std::string& name) const;
	void clear() { calls.clear(); }

private:
	std::vector<std::string> calls;
};

} // namespace Vyn::Test
