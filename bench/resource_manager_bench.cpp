// 500 small mesh-like resources through an asynchronous resource manager against synchronous loading.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/non_copyable.h"
#include "datafile/builtin_source.h"
#include "datafile/collection.h"
#include "datafile/parser.h"
#include "gl/resource.h"
#include "gl/resource_manager.h"
#include "io/seekable.h"

namespace {

using namespace Vyn;
using namespace Vyn::GL;
using Clock = std::chrono::steady_clock;

// Scene makes this many meshes and MeshFiles makes as many files, and Scene looks each one up by
// MeshFiles::name(i), so both loops must use the same count.
constexpr int mesh_count = 500;

// The phases of a mesh's load, without GL: parse the file and copy the vertices
// into a buffer on the loading thread; make and check the buffer on the main
// thread, where a mesh maps and unmaps its GL buffers.
class FakeMesh: public Resource
{
public:
	std::vector<float> vertices;
	std::vector<float> buffer;
	float checksum = 0;

	// Scene gives each mesh a manager with set_manager, and this passes nullptr to it when the
	// mesh is destroyed.
	~FakeMesh() override { set_manager(nullptr); }

	AsyncLoader* load(IO::Seekable& stream, const ImageSettings*) override;
	// Only buffer is counted, so the size is zero until the loader's phase 1 has sized it. With 64
	// statements of three numbers, that is 192 floats, or 768 bytes.
	std::uint64_t get_data_size() const override { return buffer.size()*sizeof(float); }
	void unload() override
	{
		vertices.clear();
		buffer.clear();
	}

private:
	class Loader;
};

// Each step() call runs one phase, from 0 to 3. Phases 0 and 2 parse and copy, and 1 and 3 size
// and check the buffer.
class FakeMesh::Loader: public Resource::AsyncLoader
{
private:
	// The loader keeps references, so the mesh and the stream must outlive it.
	FakeMesh& mesh;
	IO::Seekable& stream;
	int phase = 0;

public:
	Loader(FakeMesh& m, IO::Seekable& s): mesh(m), stream(s) { }

	// phase%2 is 1 only for phases 1 and 3, so those two steps ask for the main thread.
	bool needs_main_thread() const override { return phase%2; }

	bool step() override
	{
		switch(phase)
		{
		case 0:
			parse();
			break;
		case 1:
			// std::copy in phase 2 writes through buffer.begin() without growing it, so this
			// zero-filled sizing must come first.
			mesh.buffer.assign(mesh.vertices.size(), 0.0f);
			break;
		case 2:
			std::copy(mesh.vertices.begin(), mesh.vertices.end(), mesh.buffer.begin());
			break;
		case 3:
			for(float value: mesh.buffer)
				mesh.checksum += value;
			break;
		}
		// This returns false for the first three calls and true on the fourth, when phase becomes
		// 4. Later calls match no case and keep returning true.
		return ++phase>3;
	}

private:
	void parse()
	{
		// Each statement adds all its arguments as floats to vertices, so a line such as "vertex
		// 0.500000 1.500000 1.25;" adds three. The first statement that is not valid ends the
		// parse.
		DataFile::Parser parser(stream, "mesh");
		while(parser)
		{
			const DataFile::Statement statement = parser.parse();
			if(!statement.valid)
				break;
			for(const DataFile::Value& arg: statement.args)
				mesh.vertices.push_back(static_cast<float>(arg.data.value<double>()));
		}
	}
};

Resource::AsyncLoader* FakeMesh::load(IO::Seekable& stream, const ImageSettings*)
{
	// FakeMesh keeps no pointer to the loader it allocates here.
	return new Loader(*this, stream);
}

// The mesh files, "m0" to "m499", each with its vertices as data-file statements.
class MeshFiles: private NonCopyable
{
private:
	DataFile::BuiltinSource source;
	std::vector<std::string> texts;

public:
	DataFile::Collection collection;

	// source is given texts.back().c_str(), so texts must never reallocate. The reserve of
	// mesh_count is what keeps those pointers stable.
	explicit MeshFiles(int vertices_per_mesh)
	{
		texts.reserve(mesh_count);
		for(int i = 0; i<mesh_count; ++i)
		{
			std::string text;
			for(int v = 0; v<vertices_per_mesh; ++v)
				text += "vertex "+std::to_string(i*0.25f)+" "+std::to_string(v*0.5f)+" 1.25;\n";
			texts.push_back(text);
			source.add_object(name(i), texts.back().c_str());
		}
		collection.add_source(source);
	}

	static std::string name(int i) { return "m"+std::to_string(i); }
};

// A function-local map keeps one MeshFiles for each vertex count. The text is built once per
// benchmark argument, and the Collection reference that Scene holds stays at the same address.
MeshFiles& mesh_files(int vertices_per_mesh)
{
	static std::map<int, std::unique_ptr<MeshFiles>> files;
	std::unique_ptr<MeshFiles>& made = files[vertices_per_mesh];
	if(!made)
		made = std::make_unique<MeshFiles>(vertices_per_mesh);
	return *made;
}

struct Scene
{
	ResourceManager manager;
	std::vector<std::unique_ptr<FakeMesh>> meshes;

	Scene(bool async, int vertices_per_mesh)
	{
		manager.set_async_loads(async);
		DataFile::Collection& collection = mesh_files(vertices_per_mesh).collection;
		for(int i = 0; i<mesh_count; ++i)
		{
			meshes.push_back(std::make_unique<FakeMesh>());
			// Each mesh is given the manager before set_location registers it under its file name.
			meshes.back()->set_manager(&manager);
			manager.set_location(meshes.back().get(), collection, MeshFiles::name(i));
		}
	}

	// Draws every mesh once: a mesh not loaded asks the manager for it.
	bool draw()
	{
		// The result is true only when every mesh is loaded. Each mesh that is not loaded gets a
		// note_use call on every draw.
		bool all_loaded = true;
		for(const auto& mesh: meshes)
			if(!mesh->is_loaded())
			{
				manager.note_use(mesh.get());
				all_loaded = false;
			}
		return all_loaded;
	}
};

double seconds_since(Clock::time_point start)
{
	return std::chrono::duration<double>(Clock::now()-start).count();
}

void BM_SynchronousLoading(benchmark::State& state)
{
	// The files are built here, before the loop, so their cost never falls inside a timed
	// iteration.
	mesh_files(state.range(0));
	for(auto _: state)
	{
		Scene scene(false, state.range(0));
		const Clock::time_point start = Clock::now();
		scene.draw();
		const double wall = seconds_since(start);
		// Under UseManualTime only this draw counts. Building the Scene and destroying it are left
		// out.
		state.SetIterationTime(wall);
		state.counters["main_ms"] += wall*1000;
	}
	// The counter is summed over iterations and then divided, giving the mean milliseconds per
	// iteration.
	state.counters["main_ms"] /= static_cast<double>(state.iterations());
}
BENCHMARK(BM_SynchronousLoading)->ArgName("vertices")->Arg(64)->Arg(256)->UseManualTime()->Unit(benchmark::kMillisecond);

// Frames without pacing until every mesh is loaded; main_ms is the time spent in tick.
void BM_AsynchronousManager(benchmark::State& state)
{
	mesh_files(state.range(0));
	for(auto _: state)
	{
		Scene scene(true, state.range(0));
		double in_tick = 0;
		const Clock::time_point start = Clock::now();
		// Each pass draws first and then ticks the manager. Only the tick goes into in_tick, while
		// the whole loop up to a complete draw is the iteration time.
		while(!scene.draw())
		{
			const Clock::time_point tick_start = Clock::now();
			scene.manager.tick();
			in_tick += seconds_since(tick_start);
		}
		state.SetIterationTime(seconds_since(start));
		state.counters["main_ms"] += in_tick*1000;
	}
	state.counters["main_ms"] /= static_cast<double>(state.iterations());
}
BENCHMARK(BM_AsynchronousManager)->ArgName("vertices")->Arg(64)->Arg(256)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
