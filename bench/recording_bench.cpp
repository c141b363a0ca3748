// Recording 1280×720 frames to /dev/null on Mesa's software renderer behind a
// private Xvfb: a launcher's demo frame, read back before its swap and written
// through IO::File, against a bare loop of glClear, glReadPixels, write and
// the swap on the same window and context.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

#include <GL/gl.h>
#include <fcntl.h>
#include <unistd.h>

#include "datafile/collection.h"
#include "demoscene/launcher_base.h"
#include "tests/support/xvfb.h"

namespace {

using namespace Vyn;

constexpr unsigned width = 1280;
constexpr unsigned height = 720;
constexpr std::size_t frame_size = std::size_t(width)*height*3;

// A demo of no segments, whose view only clears.
class BenchLauncher: public DemoScene::LauncherBase
{
private:
	DataFile::Collection collection;

public:
	using LauncherBase::LauncherBase;

	~BenchLauncher() override
	{
		delete_demo();
	}

	DemoScene::Resources& get_resources() override
	{
		throw std::logic_error("no resources");
	}

	DemoScene::Demo* create_demo() override
	{
		return new DemoScene::Demo(window, gl_context, collection);
	}

	void exit(int) override { }

	Graphics::GLContext& get_context() { return gl_context; }
};

void launcher_recording(benchmark::State& state, BenchLauncher& launcher)
{
	for(auto _: state)
		launcher.tick_demo();
	state.SetBytesProcessed(static_cast<long long>(state.iterations()*frame_size));
}

void bare_read_pixels_and_write(benchmark::State& state, BenchLauncher& launcher)
{
	std::vector<char> pixels(frame_size);
	const int fd = open("/dev/null", O_WRONLY|O_CLOEXEC);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	for(auto _: state)
	{
		glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
		glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
		if(write(fd, pixels.data(), frame_size)!=static_cast<ssize_t>(frame_size))
			state.SkipWithError("write");
		launcher.get_context().swap_buffers();
	}
	glPixelStorei(GL_PACK_ALIGNMENT, 4);
	close(fd);
	state.SetBytesProcessed(static_cast<long long>(state.iterations()*frame_size));
}

} // namespace

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	Test::Xvfb server(width, height);
	if(!server.available())
	{
		std::fprintf(stderr, "no Xvfb: %s\n", server.reason().c_str());
		return 1;
	}
	server.use();

	const char* words[] = { "bench_recording", "-w1280x720", "--no-vsync", "--no-music", "--fps", "60",
		"--record-frames", "/dev/null", nullptr };
	BenchLauncher launcher(8, const_cast<char**>(words));
	launcher.main();
	benchmark::RegisterBenchmark("LauncherRecording",
		[&launcher](benchmark::State& state){ launcher_recording(state, launcher); });
	benchmark::RegisterBenchmark("BareReadPixelsAndWrite",
		[&launcher](benchmark::State& state){ bare_read_pixels_and_write(state, launcher); });
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
