// Records the GL calls the engine makes, by function name, in order.
#include "tests/support/gl_calls.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <type_traits>

#include <dlfcn.h>

#include "gl/detail/extension_table.h"
#include "gl/extensions.h"

namespace Vyn::Test {

namespace {

// The recorder a call goes to, if any; calls may come from any thread.
std::mutex recording_mutex;
// Guarded by recording_mutex. The constructor sets it and the destructor clears it.
GLCallRecorder* recording = nullptr;

// Interposed functions and wrappers both come here. The global lock stays held while the recorder
// locks its own mutex, so the recorder cannot be destroyed in the middle of a record.
void record(const char* name)
{
	std::lock_guard<std::mutex> lock(recording_mutex);
	if(recording)
		recording->record(name);
}

void* next_symbol(const char* name)
{
	// RTLD_NEXT skips this program's own definition and finds the next one in the search order,
	// the GL library's. Without it the interposed function would call itself.
	void* symbol = dlsym(RTLD_NEXT, name);
	if(!symbol)
		throw std::runtime_error(std::string("no GL function ") + name);
	return symbol;
}

// A stand-in swapped into one of the engine's entry-point pointers.
template<auto& pointer, typename Function = std::remove_reference_t<decltype(pointer)>>
struct EntryWrapper;

// One instantiation per engine pointer: the template argument refers to the pointer variable
// itself. The specialisation splits its function type so call has the same signature, and real and
// name are static per instantiation.
template<auto& pointer, typename Result, typename... Args>
struct EntryWrapper<pointer, Result (*)(Args...)>
{
	static inline Result (*real)(Args...) = nullptr;
	static inline const char* name = nullptr;

	static Result call(Args... args)
	{
		record(name);
		return real(args...);
	}

	static void install(const char* n)
	{
		// Skips null pointers, entry points not loaded yet, which is why later loads go unseen. It
		// also skips pointers already wrapped, so real never points back at call and forwarding
		// cannot loop.
		if(!pointer || pointer==&call)
			return;
		real = pointer;
		name = n;
		pointer = &call;
	}

	static void uninstall()
	{
		// Restores the pointer only while it still holds call; a pointer the engine reloaded
		// during recording is left alone.
		if(pointer==&call)
			pointer = real;
	}
};

void install_entry_wrappers()
{
// entry_points.inc is a macro list. Each of its three entry kinds expands to install the wrapper
// for GL::name, with the name as text.
#define VYN_GL_ENTRY(extension, type, name) EntryWrapper<GL::name>::install(#name);
#define VYN_GL_ENTRY_AS(extension, type, name, extension_name) VYN_GL_ENTRY(extension, type, name)
#define VYN_GL_ENTRY_CORE_ONLY(extension, type, name) VYN_GL_ENTRY(extension, type, name)
#include "gl/detail/entry_points.inc"
#undef VYN_GL_ENTRY
#undef VYN_GL_ENTRY_AS
#undef VYN_GL_ENTRY_CORE_ONLY
}

void uninstall_entry_wrappers()
{
// The same list expands here to uninstall every wrapper.
#define VYN_GL_ENTRY(extension, type, name) EntryWrapper<GL::name>::uninstall();
#define VYN_GL_ENTRY_AS(extension, type, name, extension_name) VYN_GL_ENTRY(extension, type, name)
#define VYN_GL_ENTRY_CORE_ONLY(extension, type, name) VYN_GL_ENTRY(extension, type, name)
#include "gl/detail/entry_points.inc"
#undef VYN_GL_ENTRY
#undef VYN_GL_ENTRY_AS
#undef VYN_GL_ENTRY_CORE_ONLY
}

} // namespace

void load_every_entry_point()
{
	// Converting each row's extension to bool makes the engine decide it, which per the header
	// loads its entry points. The result is discarded.
	for(const GL::Detail::ExtensionRow& row: GL::Detail::extension_rows())
		static_cast<void>(static_cast<bool>(*row.extension));
}

GLCallRecorder::GLCallRecorder()
{
	// The check, the install and the assignment all happen under one lock, so two constructors on
	// different threads cannot both install.
	std::lock_guard<std::mutex> lock(recording_mutex);
	if(recording)
		throw std::logic_error("GLCallRecorder: one at a time");
	install_entry_wrappers();
	recording = this;
}

GLCallRecorder::~GLCallRecorder()
{
	std::lock_guard<std::mutex> lock(recording_mutex);
	// recording is cleared before the wrappers come out. A call racing the teardown finds no
	// recorder and is still forwarded.
	recording = nullptr;
	uninstall_entry_wrappers();
}

unsigned GLCallRecorder::count(const std::string& name) const
{
	std::lock_guard<std::mutex> lock(mutex);
	// Counts exact matches of the name among all calls in order.
	return static_cast<unsigned>(std::count(calls.begin(), calls.end(), name));
}

std::vector<std::string> GLCallRecorder::get_calls_off_thread() const
{
	std::lock_guard<std::mutex> lock(mutex);
	return calls_off_thread;
}

void GLCallRecorder::clear()
{
	std::lock_guard<std::mutex> lock(mutex);
	calls.clear();
	calls_off_thread.clear();
}

void GLCallRecorder::record(const char* name)
{
	std::lock_guard<std::mutex> lock(mutex);
	calls.emplace_back(name);
	// own_thread is the constructing thread. A call from any other thread goes into both lists.
	if(std::this_thread::get_id()!=own_thread)
		calls_off_thread.emplace_back(name);
}

} // namespace Vyn::Test

/* The OpenGL 1.1 functions are defined again here, in the test program, so
that the engine's calls come here first; each records its name and passes the
call on to the GL library's own definition. */
#define VYN_GL_INTERPOSE(result, name, params, args) \
	extern "C" result name params \
	{ \
		static const auto real = reinterpret_cast<result (*) params>(Vyn::Test::next_symbol(#name)); \
		Vyn::Test::record(#name); \
		return real args; \
	}

// Each call records, and record drops it when no recorder lives. The library's address is looked
// up once per function, on its first call, into a function-local static; a missing symbol throws
// from that first call.
VYN_GL_INTERPOSE(void, glEnable, (GLenum cap), (cap))
VYN_GL_INTERPOSE(void, glDisable, (GLenum cap), (cap))
VYN_GL_INTERPOSE(void, glDepthFunc, (GLenum func), (func))
VYN_GL_INTERPOSE(void, glDepthMask, (GLboolean flag), (flag))
VYN_GL_INTERPOSE(void, glScissor, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))
VYN_GL_INTERPOSE(void, glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))
VYN_GL_INTERPOSE(void, glFrontFace, (GLenum mode), (mode))
VYN_GL_INTERPOSE(void, glCullFace, (GLenum mode), (mode))
VYN_GL_INTERPOSE(void, glBlendFunc, (GLenum s, GLenum d), (s, d))
VYN_GL_INTERPOSE(void, glMatrixMode, (GLenum mode), (mode))
VYN_GL_INTERPOSE(void, glLoadMatrixf, (const GLfloat* m), (m))
VYN_GL_INTERPOSE(void, glLoadIdentity, (), ())
VYN_GL_INTERPOSE(void, glPushMatrix, (), ())
VYN_GL_INTERPOSE(void, glPopMatrix, (), ())
VYN_GL_INTERPOSE(void, glLightfv, (GLenum light, GLenum pname, const GLfloat* params), (light, pname, params))
VYN_GL_INTERPOSE(void, glLightf, (GLenum light, GLenum pname, GLfloat param), (light, pname, param))
VYN_GL_INTERPOSE(void, glLightModelfv, (GLenum pname, const GLfloat* params), (pname, params))
VYN_GL_INTERPOSE(void, glFogi, (GLenum pname, GLint param), (pname, param))
VYN_GL_INTERPOSE(void, glFogf, (GLenum pname, GLfloat param), (pname, param))
VYN_GL_INTERPOSE(void, glFogfv, (GLenum pname, const GLfloat* params), (pname, params))
VYN_GL_INTERPOSE(void, glMaterialfv, (GLenum face, GLenum pname, const GLfloat* params), (face, pname, params))
VYN_GL_INTERPOSE(void, glMaterialf, (GLenum face, GLenum pname, GLfloat param), (face, pname, param))
VYN_GL_INTERPOSE(void, glClipPlane, (GLenum plane, const GLdouble* equation), (plane, equation))
VYN_GL_INTERPOSE(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
VYN_GL_INTERPOSE(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices), (mode, count, type, indices))
VYN_GL_INTERPOSE(void, glEnableClientState, (GLenum array), (array))
VYN_GL_INTERPOSE(void, glDisableClientState, (GLenum array), (array))
VYN_GL_INTERPOSE(void, glVertexPointer, (GLint size, GLenum type, GLsizei stride, const void* p), (size, type, stride, p))
VYN_GL_INTERPOSE(void, glNormalPointer, (GLenum type, GLsizei stride, const void* p), (type, stride, p))
VYN_GL_INTERPOSE(void, glColorPointer, (GLint size, GLenum type, GLsizei stride, const void* p), (size, type, stride, p))
VYN_GL_INTERPOSE(void, glTexCoordPointer, (GLint size, GLenum type, GLsizei stride, const void* p), (size, type, stride, p))
VYN_GL_INTERPOSE(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))
VYN_GL_INTERPOSE(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
VYN_GL_INTERPOSE(void, glTexParameterf, (GLenum target, GLenum pname, GLfloat param), (target, pname, param))
VYN_GL_INTERPOSE(void, glTexEnvi, (GLenum target, GLenum pname, GLint param), (target, pname, param))
VYN_GL_INTERPOSE(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))
VYN_GL_INTERPOSE(void, glClear, (GLbitfield mask), (mask))
VYN_GL_INTERPOSE(void, glGenTextures, (GLsizei n, GLuint* textures), (n, textures))
VYN_GL_INTERPOSE(void, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))
VYN_GL_INTERPOSE(void, glTexImage2D, (GLenum target, GLint level, GLint internal_format, GLsizei width,
	GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels),
	(target, level, internal_format, width, height, border, format, type, pixels))
VYN_GL_INTERPOSE(void, glTexSubImage2D, (GLenum target, GLint level, GLint x, GLint y, GLsizei width,
	GLsizei height, GLenum format, GLenum type, const void* pixels), (target, level, x, y, width, height, format, type, pixels))
VYN_GL_INTERPOSE(void, glTexParameteriv, (GLenum target, GLenum pname, const GLint* params), (target, pname, params))
VYN_GL_INTERPOSE(void, glReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
	void* pixels), (x, y, width, height, format, type, pixels))
VYN_GL_INTERPOSE(void, glGetIntegerv, (GLenum pname, GLint* data), (pname, data))
VYN_GL_INTERPOSE(const GLubyte*, glGetString, (GLenum name), (name))
// Loading an entry point: the first use of an extension.
VYN_GL_INTERPOSE(Vyn::GL::ProcAddress, glXGetProcAddressARB, (const GLubyte* name), (name))
