// On a context of Mesa's software renderer behind a private Xvfb: a generated
// 1,000,000-voxel ".vox" read into a point mesh against a plain loop making
// the same vertex array from the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/gl_bench_main.h"
#include "gl/mesh.h"
#include "io/memory.h"
#include "production/vox_mesh.h"
#include "production/vox_model.h"
#include "production/voxel_random.h"

namespace {

// 100 per side gives 1,000,000 voxels.
constexpr unsigned side = 100;
constexpr unsigned voxel_count = side*side*side;
// Colour, three random values, position.
constexpr unsigned stride = 7;

// The value is written low byte first. For example, 0x01020304 gives the bytes 04 03 02 01.
void put_u32(std::string& out, std::uint32_t value)
{
	for(unsigned i=0; i<4; ++i)
		out += static_cast<char>(value>>(8*i));
}

// Each chunk header is a 4-character id, then the content size, then the size of the child chunks.
void put_header(std::string& out, const char* id, std::uint32_t content, std::uint32_t children)
{
	out.append(id, 4);
	put_u32(out, content);
	put_u32(out, children);
}

// A full 100³ box in scrambled colours, then a palette.
const std::string& vox_file()
{
	static const std::string file = [] {
		std::string body;
		put_header(body, "SIZE", 12, 0);
		for(unsigned i=0; i<3; ++i)
			put_u32(body, side);
		// The content is 4 bytes for the count plus 4 per voxel.
		put_header(body, "XYZI", 4+4*voxel_count, 0);
		put_u32(body, voxel_count);
		unsigned noise = 12345;
		for(unsigned z=0; z<side; ++z)
			for(unsigned y=0; y<side; ++y)
				for(unsigned x=0; x<side; ++x)
				{
					// noise advances once per voxel. Its top byte taken modulo 255, plus 1, gives
					// a colour index from 1 to 255, never 0.
					noise = noise*1103515245+12345;
					// Coordinates fit in a char because side is 100.
					const char voxel[4] = { char(x), char(y), char(z), char(1+(noise>>24)%255) };
					body.append(voxel, 4);
				}
		put_header(body, "RGBA", 1024, 0);
		for(unsigned i=0; i<256; ++i)
			put_u32(body, i*0x01030507u);

		std::string bytes = "VOX ";
		put_u32(bytes, 150);
		// MAIN has no content of its own. Its children size is the whole body, which is appended
		// after this header.
		put_header(bytes, "MAIN", 0, body.size());
		return bytes+body;
	}();
	return file;
}

std::uint32_t u32_at(const std::string& bytes, std::size_t offset)
{
	std::uint32_t value;
	std::memcpy(&value, bytes.data()+offset, 4);
	return value;
}

// The layout of the generated file taken for granted: no checks, no chunk walk.
std::vector<float> plain_vertices(const std::string& bytes)
{
	float half[3];
	for(unsigned i=0; i<3; ++i)
		half[i] = static_cast<std::int32_t>(u32_at(bytes, 32+4*i))*-0.5f;
	// 32 + 12 for SIZE content + 12 for the XYZI header = 56, where the count sits. The voxels
	// follow at 60.
	const std::uint32_t count = u32_at(bytes, 56);
	const char* voxels = bytes.data()+60;
	// The palette starts after the voxels and the 12-byte RGBA header.
	const char* palette = voxels+4*count+12;

	std::vector<float> data(std::size_t(count)*stride);
	float* out = data.data();
	std::minstd_rand engine;
	for(std::uint32_t i=0; i<count; ++i, out+=stride)
	{
		const auto* v = reinterpret_cast<const unsigned char*>(voxels+4*i);
		// A colour index from 1 to 255 selects palette entry index − 1. Its 4 bytes are copied raw
		// into the first float slot.
		std::memcpy(out, palette+4*(v[3]-1), 4);
		// The three draws are stored in reverse order, third in out[1] and first in out[3]. The
		// memcmp in same_vertices needs this order to match the mesh.
		const float first = VoxelRandom::value(engine());
		const float second = VoxelRandom::value(engine());
		out[1] = VoxelRandom::value(engine());
		out[2] = second;
		out[3] = first;
		for(unsigned c=0; c<3; ++c)
			out[4+c] = v[c]+half[c];
	}
	return data;
}

void vox_mesh(benchmark::State& state)
{
	for(auto _: state)
	{
		// A fresh Memory stream per iteration makes each read start at the file's first byte.
		Vyn::IO::Memory in(vox_file().data(), vox_file().size());
		std::unique_ptr<Vyn::GL::Mesh> mesh = make_vox_mesh(VoxModel::read(in));
		benchmark::DoNotOptimize(mesh->get_vertices().get_data().data());
	}
	state.SetItemsProcessed(state.iterations()*voxel_count);
}

void plain_loop(benchmark::State& state)
{
	for(auto _: state)
	{
		std::vector<float> data = plain_vertices(vox_file());
		benchmark::DoNotOptimize(data.data());
	}
	state.SetItemsProcessed(state.iterations()*voxel_count);
}

BENCHMARK(vox_mesh)->Unit(benchmark::kMillisecond);
BENCHMARK(plain_loop)->Unit(benchmark::kMillisecond);

// Both ways give the same vertices, or the comparison means nothing.
bool same_vertices()
{
	Vyn::IO::Memory in(vox_file().data(), vox_file().size());
	std::unique_ptr<Vyn::GL::Mesh> mesh = make_vox_mesh(VoxModel::read(in));
	const std::vector<float>& built = mesh->get_vertices().get_data();
	const std::vector<float> plain = plain_vertices(vox_file());
	// memcmp compares bit patterns, so the floats must match exactly, not merely within a
	// tolerance.
	return built.size()==plain.size() && !std::memcmp(built.data(), plain.data(), plain.size()*sizeof(float));
}

} // namespace

int main(int argc, char** argv)
{
	if(!Vyn::Bench::start_gl_benchmarks(argc, argv))
		return 1;
	// The check runs after the GL session starts and before any benchmark. A mismatch exits with
	// 1.
	if(!same_vertices())
	{
		std::fprintf(stderr, "the mesh and the plain loop differ\n");
		return 1;
	}
	return Vyn::Bench::run_benchmarks();
}
