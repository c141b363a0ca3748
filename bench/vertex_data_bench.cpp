// Building vertex data: a million indices appended to a batch, which widens
// its index type on the way, against push_back into a vector of the final
// width; a million (VERTEX3, NORMAL3, TEXCOORD2) vertices through a vertex
// array builder against a plain loop storing the same floats.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "gl/batch.h"
#include "gl/vertex_array.h"
#include "gl/vertex_array_builder.h"

namespace {

namespace GL = Vyn::GL;

constexpr unsigned n_items = 1000000;

void BM_batch_append(benchmark::State& state)
{
	for(auto _: state)
	{
		GL::Batch batch(GL::TRIANGLES);
		for(unsigned i = 0; i < n_items; ++i)
			batch.append(i);
		benchmark::DoNotOptimize(batch.get_data_pointer());
	}
	state.SetItemsProcessed(state.iterations() * n_items);
}
BENCHMARK(BM_batch_append)->Unit(benchmark::kMillisecond);

void BM_vector_push_back(benchmark::State& state)
{
	for(auto _: state)
	{
		std::vector<std::uint32_t> indices;
		for(unsigned i = 0; i < n_items; ++i)
			indices.push_back(i);
		benchmark::DoNotOptimize(indices.data());
	}
	state.SetItemsProcessed(state.iterations() * n_items);
}
BENCHMARK(BM_vector_push_back)->Unit(benchmark::kMillisecond);

void BM_vertex_array_builder(benchmark::State& state)
{
	for(auto _: state)
	{
		GL::VertexArray array((GL::VERTEX3, GL::NORMAL3, GL::TEXCOORD2));
		GL::VertexArrayBuilder builder(array);
		for(unsigned i = 0; i < n_items; ++i)
		{
			const float f = i;
			builder.normal(0, 0, 1);
			builder.texcoord(f, 1);
			builder.vertex(f, 2, 3);
		}
		benchmark::DoNotOptimize(array.get_data_pointer());
	}
	state.SetItemsProcessed(state.iterations() * n_items);
}
BENCHMARK(BM_vertex_array_builder)->Unit(benchmark::kMillisecond);

void BM_plain_vertex_loop(benchmark::State& state)
{
	for(auto _: state)
	{
		std::vector<float> data;
		for(unsigned i = 0; i < n_items; ++i)
		{
			const float f = i;
			for(float value: { f, 2.0f, 3.0f, 0.0f, 0.0f, 1.0f, f, 1.0f })
				data.push_back(value);
		}
		benchmark::DoNotOptimize(data.data());
	}
	state.SetItemsProcessed(state.iterations() * n_items);
}
BENCHMARK(BM_plain_vertex_loop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
