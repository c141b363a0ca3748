// The bare frame loop the demo's offline rendering is measured against: GLX
// and GL called directly, no engine code. Each frame clears, draws a textured
// quad over the whole window, reads the W×H×3 picture back (rows bottom
// first, as the demo's frame recording) and writes it to the standard
// output; with --depth-clear it also clears a 4096² depth texture, the fixed
// cost of a shadow map. With --programs DIR it first compiles and links every
// program captured in DIR (the "NAME.shader_test" files Mesa writes under
// MESA_SHADER_CAPTURE_PATH) and draws once with each, as the demo's start-up
// does.
//
// Usage: bench_bare_glx WIDTHxHEIGHT FRAMES [--depth-clear] [--programs DIR]
// Runs on the display of DISPLAY (a private Xvfb in tools/bench-frames).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

// The zero defaults never survive: parse_options fills width, height and frames or throws. An
// empty programs skips the capture step.
struct Options
{
	int width = 0;
	int height = 0;
	long frames = 0;
	bool depth_clear = false;
	std::string programs;
};

// Also the message of the exception for a malformed command line.
const char usage[] = "usage: bench_bare_glx WIDTHxHEIGHT FRAMES [--depth-clear] [--programs DIR]";

Options parse_options(int argc, char** argv)
{
	Options options;
	char tail = 0;
	// The trailing %c makes sscanf return 3 when anything follows the height, so "640x480" passes
	// and "640x480p" fails. Each side must lie in 1..16384.
	if(argc<3
			|| std::sscanf(argv[1], "%dx%d%c", &options.width, &options.height, &tail)!=2
			|| options.width<=0 || options.height<=0 || options.width>16384 || options.height>16384)
		throw std::invalid_argument(usage);
	char* end = nullptr;
	// A trailing character is refused through end; an empty argument parses as 0 and fails the
	// positivity test.
	options.frames = std::strtol(argv[2], &end, 10);
	if(*end || options.frames<=0)
		throw std::invalid_argument("FRAMES must be a positive number");
	// Flags may come in any order; --programs with no directory after it is a usage error, and a
	// repeated one keeps the last directory.
	for(int i = 3; i<argc; ++i)
	{
		if(!std::strcmp(argv[i], "--depth-clear"))
			options.depth_clear = true;
		else if(!std::strcmp(argv[i], "--programs") && i+1<argc)
			options.programs = argv[++i];
		else
			throw std::invalid_argument(usage);
	}
	return options;
}

// The entry points beyond GL 1.1, from the GLX loader.
struct GLCalls
{
	// Every member is set by load_calls before any use.
	PFNGLCREATESHADERPROC CreateShader;
	PFNGLSHADERSOURCEPROC ShaderSource;
	PFNGLCOMPILESHADERPROC CompileShader;
	PFNGLGETSHADERIVPROC GetShaderiv;
	PFNGLDELETESHADERPROC DeleteShader;
	PFNGLCREATEPROGRAMPROC CreateProgram;
	PFNGLATTACHSHADERPROC AttachShader;
	PFNGLBINDATTRIBLOCATIONPROC BindAttribLocation;
	PFNGLLINKPROGRAMPROC LinkProgram;
	PFNGLGETPROGRAMIVPROC GetProgramiv;
	PFNGLUSEPROGRAMPROC UseProgram;
	PFNGLUNIFORMBLOCKBINDINGPROC UniformBlockBinding;
	PFNGLGETACTIVEUNIFORMPROC GetActiveUniform;
	PFNGLBINDBUFFERBASEPROC BindBufferBase;
	PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation;
	PFNGLUNIFORM1IPROC Uniform1i;
	PFNGLUNIFORM1FPROC Uniform1f;
	PFNGLGENBUFFERSPROC GenBuffers;
	PFNGLBINDBUFFERPROC BindBuffer;
	PFNGLBUFFERDATAPROC BufferData;
	PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer;
	PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray;
	PFNGLGENFRAMEBUFFERSPROC GenFramebuffers;
	PFNGLBINDFRAMEBUFFERPROC BindFramebuffer;
	PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D;
	PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus;
};

template<typename F>
void load(F& function, const char* name)
{
	// A null result throws with the function's name, so a missing entry point stops the run before
	// any call through it.
	function = reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
	if(!function)
		throw std::runtime_error(std::string("no GL entry point ")+name);
}

// run calls this only after the window has made its context current.
GLCalls load_calls()
{
	GLCalls gl;
	load(gl.CreateShader, "glCreateShader");
	load(gl.ShaderSource, "glShaderSource");
	load(gl.CompileShader, "glCompileShader");
	load(gl.GetShaderiv, "glGetShaderiv");
	load(gl.DeleteShader, "glDeleteShader");
	load(gl.CreateProgram, "glCreateProgram");
	load(gl.AttachShader, "glAttachShader");
	load(gl.BindAttribLocation, "glBindAttribLocation");
	load(gl.LinkProgram, "glLinkProgram");
	load(gl.GetProgramiv, "glGetProgramiv");
	load(gl.UseProgram, "glUseProgram");
	load(gl.UniformBlockBinding, "glUniformBlockBinding");
	load(gl.GetActiveUniform, "glGetActiveUniform");
	load(gl.BindBufferBase, "glBindBufferBase");
	load(gl.GetUniformLocation, "glGetUniformLocation");
	load(gl.Uniform1i, "glUniform1i");
	load(gl.Uniform1f, "glUniform1f");
	load(gl.GenBuffers, "glGenBuffers");
	load(gl.BindBuffer, "glBindBuffer");
	load(gl.BufferData, "glBufferData");
	load(gl.VertexAttribPointer, "glVertexAttribPointer");
	load(gl.EnableVertexAttribArray, "glEnableVertexAttribArray");
	load(gl.GenFramebuffers, "glGenFramebuffers");
	load(gl.BindFramebuffer, "glBindFramebuffer");
	load(gl.FramebufferTexture2D, "glFramebufferTexture2D");
	load(gl.CheckFramebufferStatus, "glCheckFramebufferStatus");
	return gl;
}

// A double-buffered window of the given size with a current context.
class Window
{
public:
	Window(int width, int height)
	{
		// A null name opens the display named by the DISPLAY environment variable.
		display = XOpenDisplay(nullptr);
		if(!display)
			throw std::runtime_error("cannot open the X display");
		// Name and value pairs, ended by None: 8-bit RGBA, 24-bit depth, 8-bit stencil,
		// double-buffered, window-drawable.
		const int attributes[] = {
			GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
			GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8,
			GLX_DEPTH_SIZE, 24, GLX_STENCIL_SIZE, 8, GLX_DOUBLEBUFFER, True, None };
		int count = 0;
		GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
		if(!configs || !count)
			throw std::runtime_error("no GLX configuration with RGBA8, depth and stencil");
		// The first matching configuration is taken; the handle is copied out before the array is
		// freed.
		const GLXFBConfig config = configs[0];
		XFree(configs);

		XVisualInfo* visual = glXGetVisualFromFBConfig(display, config);
		const ::Window root = RootWindow(display, visual->screen);
		XSetWindowAttributes window_attributes = { };
		window_attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
		// The window gets a colormap for the configuration's visual, as a window with a visual
		// other than its parent's needs.
		window = XCreateWindow(display, root, 0, 0, width, height, 0, visual->depth, InputOutput,
			visual->visual, CWColormap, &window_attributes);
		XFree(visual);
		XMapWindow(display, window);

		// The final True asks for direct rendering.
		context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
		if(!context || !glXMakeCurrent(display, window, context))
			throw std::runtime_error("cannot make a GL context current");
	}

	~Window()
	{
		// The context is released before it is destroyed.
		glXMakeCurrent(display, None, nullptr);
		if(context)
			glXDestroyContext(display, context);
		XDestroyWindow(display, window);
		XCloseDisplay(display);
	}

	// A copy would destroy the context and close the display a second time.
	Window(const Window&) = delete;
	Window& operator=(const Window&) = delete;

	void swap() { glXSwapBuffers(display, window); }

private:
	Display* display = nullptr;
	::Window window = 0;
	GLXContext context = nullptr;
};

// Clip coordinates -1..1 map to texture coordinates 0..1, so the corner (-1,-1) samples (0,0).
const char vertex_source[] =
	"#version 120\n"
	"attribute vec2 position;\n"
	"varying vec2 uv;\n"
	"void main() { uv = position*0.5+0.5; gl_Position = vec4(position, 0.0, 1.0); }\n";

// The shift moves the texture a little every frame, so that no two frames are alike.
const char fragment_source[] =
	"#version 120\n"
	"uniform sampler2D image;\n"
	"uniform float shift;\n"
	"varying vec2 uv;\n"
	"void main() { gl_FragColor = texture2D(image, uv+vec2(shift, 0.0)); }\n";

// Returns the shader name; a failed compile throws without reading the info log.
GLuint compile(const GLCalls& gl, GLenum stage, const char* source)
{
	GLuint shader = gl.CreateShader(stage);
	gl.ShaderSource(shader, 1, &source, nullptr);
	gl.CompileShader(shader);
	GLint compiled = 0;
	gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
	if(!compiled)
		throw std::runtime_error("shader does not compile");
	return shader;
}

void link(const GLCalls& gl, GLuint program)
{
	gl.LinkProgram(program);
	GLint linked = 0;
	gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
	if(!linked)
		throw std::runtime_error("program does not link");
}

// BindAttribLocation takes effect only at the next link, so it must come before link to put
// position at attribute 0, the array make_quad sets up.
GLuint make_program(const GLCalls& gl)
{
	GLuint program = gl.CreateProgram();
	gl.AttachShader(program, compile(gl, GL_VERTEX_SHADER, vertex_source));
	gl.AttachShader(program, compile(gl, GL_FRAGMENT_SHADER, fragment_source));
	gl.BindAttribLocation(program, 0, "position");
	link(gl, program);
	return program;
}

// The stage of a "[NAME shader]" section header of a shader_test file; 0 for
// other lines.
GLenum section_stage(const std::string& line)
{
	// Matching is on the whole line, so a header with any other text on it counts as an unknown
	// section.
	static const std::pair<const char*, GLenum> stages[] = {
		{ "[vertex shader]", GL_VERTEX_SHADER },
		{ "[fragment shader]", GL_FRAGMENT_SHADER },
		{ "[geometry shader]", GL_GEOMETRY_SHADER },
		{ "[tessellation control shader]", GL_TESS_CONTROL_SHADER },
		{ "[tessellation evaluation shader]", GL_TESS_EVALUATION_SHADER },
		{ "[compute shader]", GL_COMPUTE_SHADER },
	};
	for(const auto& [header, stage]: stages)
		if(line==header)
			return stage;
	return 0;
}

// The shaders of a shader_test file, by stage, in file order.
std::vector<std::pair<GLenum, std::string>> read_shader_test(const std::filesystem::path& path)
{
	std::ifstream file(path);
	if(!file)
		throw std::runtime_error("cannot read "+path.string());
	std::vector<std::pair<GLenum, std::string>> shaders;
	bool in_shader = false;
	for(std::string line; std::getline(file, line); )
	{
		// Any line opening with '[' starts a new section: an unknown one turns in_shader off, and
		// its lines, like any before the first header, are skipped.
		if(!line.empty() && line[0]=='[')
		{
			const GLenum stage = section_stage(line);
			in_shader = stage!=0;
			if(in_shader)
				shaders.emplace_back(stage, std::string());
		}
		else if(in_shader)
			shaders.back().second += line+"\n";
	}
	return shaders;
}

// A buffer of zeros for the uniform blocks of the captured programs.
GLuint make_uniform_buffer(const GLCalls& gl)
{
	// The 65536 zero bytes back every uniform block of every captured program.
	const std::vector<unsigned char> zeros(65536);
	GLuint buffer = 0;
	gl.GenBuffers(1, &buffer);
	gl.BindBuffer(GL_UNIFORM_BUFFER, buffer);
	gl.BufferData(GL_UNIFORM_BUFFER, zeros.size(), zeros.data(), GL_STATIC_DRAW);
	return buffer;
}

bool is_sampler(GLenum type)
{
	// Ranges of sampler enums; the unsigned integer vector types lie inside the second range and
	// are cut out of it.
	return (type>=GL_SAMPLER_1D && type<=GL_SAMPLER_2D_RECT_SHADOW)
		|| (type>=GL_SAMPLER_1D_ARRAY && type<=GL_UNSIGNED_INT_SAMPLER_BUFFER
			&& (type<GL_UNSIGNED_INT_VEC2 || type>GL_UNSIGNED_INT_VEC4))
		|| (type>=GL_SAMPLER_CUBE_MAP_ARRAY && type<=GL_UNSIGNED_INT_SAMPLER_CUBE_MAP_ARRAY)
		|| (type>=GL_SAMPLER_2D_MULTISAMPLE && type<=GL_UNSIGNED_INT_SAMPLER_2D_MULTISAMPLE_ARRAY);
}

// Each sampler of the current program on a texture unit of its own, as
// samplers of different types may not share one.
void separate_samplers(const GLCalls& gl, GLuint program)
{
	GLint uniforms = 0;
	gl.GetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
	GLint unit = 0;
	for(GLint uniform = 0; uniform<uniforms; ++uniform)
	{
		// A name longer than 255 characters is truncated, its location comes back -1, and GL
		// ignores Uniform1i at location -1.
		char name[256];
		GLint size = 0;
		GLenum type = 0;
		gl.GetActiveUniform(program, uniform, sizeof(name), nullptr, &size, &type, name);
		if(is_sampler(type))
			gl.Uniform1i(gl.GetUniformLocation(program, name), unit++);
	}
}

// Draws once with program, so that a driver compiling its code at the first
// draw (llvmpipe) does so; a program with a geometry shader gets its input
// primitive, its uniform blocks the buffer of zeros.
void draw_once(const GLCalls& gl, GLuint program, bool geometry, GLuint uniform_buffer)
{
	// A program without a geometry shader draws triangles; one with a geometry shader draws the
	// primitive that shader takes as input.
	GLint mode = GL_TRIANGLES;
	if(geometry)
		gl.GetProgramiv(program, GL_GEOMETRY_INPUT_TYPE, &mode);
	GLint blocks = 0;
	gl.GetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
	for(GLint block = 0; block<blocks; ++block)
	{
		// Block i goes to binding point i, and every binding point shares the buffer of zeros.
		gl.UniformBlockBinding(program, block, block);
		gl.BindBufferBase(GL_UNIFORM_BUFFER, block, uniform_buffer);
	}
	// UseProgram comes first because Uniform1i sets the uniforms of the program in use.
	gl.UseProgram(program);
	separate_samplers(gl, program);
	// Three vertices with no vertex arrays enabled yet, since make_quad runs later; attributes
	// take their current constant values.
	glDrawArrays(static_cast<GLenum>(mode), 0, 3);
	// glFinish waits for the draw, so the program's work ends before the next file starts.
	glFinish();
}

// Compiles and links the programs captured in directory, in name order, and
// draws once with each.
void link_captured_programs(const GLCalls& gl, const std::string& directory)
{
	std::vector<std::filesystem::path> paths;
	for(const auto& entry: std::filesystem::directory_iterator(directory))
		if(entry.path().extension()==".shader_test")
			paths.push_back(entry.path());
	// Directory iteration order is unspecified; sorting makes the programs run in the same order
	// each time.
	std::sort(paths.begin(), paths.end());
	const GLuint uniform_buffer = make_uniform_buffer(gl);
	for(const std::filesystem::path& path: paths)
		try
		{
			const GLuint program = gl.CreateProgram();
			bool geometry = false;
			for(const auto& [stage, source]: read_shader_test(path))
			{
				const GLuint shader = compile(gl, stage, source.c_str());
				gl.AttachShader(program, shader);
				// Deleting the shader once it is attached only marks it; it lives until the
				// program lets it go.
				gl.DeleteShader(shader);
				geometry = geometry || stage==GL_GEOMETRY_SHADER;
			}
			link(gl, program);
			draw_once(gl, program, geometry, uniform_buffer);
			// The error check after each draw ties a GL error to the file that raised it.
			if(glGetError()!=GL_NO_ERROR)
				throw std::runtime_error("GL error in the draw");
		}
		catch(const std::runtime_error& error)
		{
			throw std::runtime_error(path.string()+": "+error.what());
		}
}

// A 256² RGB pattern, repeating.
void make_texture()
{
	// Red is x, green y and blue x xor y; with 256 texels a side, every value fits a byte.
	const int size = 256;
	std::vector<std::uint8_t> pixels(size*size*3);
	for(int y = 0; y<size; ++y)
		for(int x = 0; x<size; ++x)
		{
			std::uint8_t* pixel = &pixels[(y*size+x)*3];
			pixel[0] = static_cast<std::uint8_t>(x);
			pixel[1] = static_cast<std::uint8_t>(y);
			pixel[2] = static_cast<std::uint8_t>((x^y)&0xFF);
		}
	GLuint texture = 0;
	glGenTextures(1, &texture);
	glBindTexture(GL_TEXTURE_2D, texture);
	// Rows are read tightly packed, with no padding between them.
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, size, size, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
	// REPEAT wraps the shifted coordinate, so uv beyond 1 samples the pattern again.
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void make_quad(const GLCalls& gl)
{
	// Triangle-strip order (-1,-1), (1,-1), (-1,1), (1,1): two triangles that cover the whole clip
	// space.
	const float corners[] = { -1, -1, 1, -1, -1, 1, 1, 1 };
	GLuint buffer = 0;
	gl.GenBuffers(1, &buffer);
	gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
	gl.BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
	gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
	gl.EnableVertexAttribArray(0);
}

// A framebuffer with a 4096² depth texture, as a shadow map's.
GLuint make_shadow_framebuffer(const GLCalls& gl)
{
	const int size = 4096;
	GLuint texture = 0;
	glGenTextures(1, &texture);
	glBindTexture(GL_TEXTURE_2D, texture);
	// No data is uploaded; at 4 bytes per texel the texture takes 64 MiB.
	glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
	GLuint framebuffer = 0;
	gl.GenFramebuffers(1, &framebuffer);
	gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
	gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
	// These apply to the framebuffer just bound and leave it without a colour buffer to require,
	// so depth alone can make it complete.
	glDrawBuffer(GL_NONE);
	glReadBuffer(GL_NONE);
	if(gl.CheckFramebufferStatus(GL_FRAMEBUFFER)!=GL_FRAMEBUFFER_COMPLETE)
		throw std::runtime_error("the depth framebuffer is incomplete");
	// The default framebuffer is bound back, so the set-up that follows works on the window.
	gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
	return framebuffer;
}

void run(const Options& options)
{
	// The window comes first because every later GL call needs its context current.
	Window window(options.width, options.height);
	const GLCalls gl = load_calls();

	if(!options.programs.empty())
		link_captured_programs(gl, options.programs);
	// 0 means no shadow pass; GL never hands out 0 as a framebuffer name.
	GLuint shadow_framebuffer = options.depth_clear ? make_shadow_framebuffer(gl) : 0;
	// This must follow make_shadow_framebuffer: the last texture bound to GL_TEXTURE_2D on unit 0
	// is the one the quad samples.
	make_texture();
	make_quad(gl);
	const GLuint program = make_program(gl);
	gl.UseProgram(program);
	// The sampler reads unit 0, where the pattern texture is bound.
	gl.Uniform1i(gl.GetUniformLocation(program, "image"), 0);
	const GLint shift = gl.GetUniformLocation(program, "shift");

	glViewport(0, 0, options.width, options.height);
	glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
	// With alignment 1 a row is exactly width·3 bytes, matching picture's size; width 641 gives
	// 1923-byte rows, which the default alignment of 4 would pad to 1924.
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	std::vector<unsigned char> picture(static_cast<std::size_t>(options.width)*options.height*3);
	for(long frame = 0; frame<options.frames; ++frame)
	{
		if(shadow_framebuffer)
		{
			gl.BindFramebuffer(GL_FRAMEBUFFER, shadow_framebuffer);
			// Only the depth texture is cleared, standing for a shadow pass with nothing drawn.
			glClear(GL_DEPTH_BUFFER_BIT);
			gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
		}
		glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
		// The shift goes round every 256 frames: frame 300 gives 44/256, about 0.17.
		gl.Uniform1f(shift, static_cast<float>(frame%256)/256.0f);
		glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
		// Reads the back buffer just drawn, before the swap, rows bottom first.
		glReadPixels(0, 0, options.width, options.height, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
		// Flushing each frame hands the reader whole frames as they are made; a short write or a
		// failed flush ends the run.
		if(std::fwrite(picture.data(), 1, picture.size(), stdout)!=picture.size() || std::fflush(stdout))
			throw std::runtime_error("cannot write the frame");
		window.swap();
	}
	// GL keeps an error flag until it is read, so this single check catches an error raised
	// anywhere in the loop.
	if(glGetError()!=GL_NO_ERROR)
		throw std::runtime_error("GL error");
}

} // namespace

// Any exception, from the arguments or the run, is printed with the program's name and gives exit
// status 1.
int main(int argc, char** argv)
{
	try
	{
		run(parse_options(argc, argv));
		return 0;
	}
	catch(const std::exception& error)
	{
		std::fprintf(stderr, "bench_bare_glx: %s\n", error.what());
		return 1;
	}
}
