// Matrix products and the conversions between transforms and matrices,
// against glm doing the same with its own types and functions.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "gl/animation/transform.h"
#include "gl/matrix.h"

namespace {

using Vyn::GL::Matrix;
using Vyn::GL::Transform;

// Count of matrices and of transforms in the fixture; the product benchmarks multiply neighbours,
// so each pass makes n_items-1 = 1023 products.
constexpr unsigned n_items = 1024;

// Random test data built once: Matrix and glm::mat4 get the same sixteen numbers each, so both
// product benchmarks multiply identical values, and the transforms feed the four conversion
// benchmarks.
struct Fixture
{
	std::vector<Matrix> matrices;
	std::vector<glm::mat4> glm_matrices;
	std::vector<Transform> transforms;

	Fixture()
	{
		// A fixed seed gives the same data on every run and to both libraries.
		std::mt19937 rng(23);
		std::uniform_real_distribution<float> value(-10.0f, 10.0f);
		// Angles stay under 1.5 in size, short of a quarter turn, so cos y stays positive and the
		// atan2 decomposition in BM_glm_from_matrix gets back the same y.
		std::uniform_real_distribution<float> angle(-1.5f, 1.5f);
		// Positive scale factors keep the signs of the read-back scale and angles unchanged.
		std::uniform_real_distribution<float> factor(0.5f, 2.0f);
		for(unsigned i=0; i<n_items; ++i)
		{
			float values[16];
			for(float& v: values)
				v = value(rng);
			// Both forms take the same array in the same order.
			matrices.emplace_back(values);
			glm_matrices.push_back(glm::make_mat4(values));

			Transform t;
			t.set_position(Transform::Vector3(value(rng), value(rng), value(rng)));
			t.set_euler(angle(rng), angle(rng), angle(rng));
			t.set_scale(Transform::Vector3(factor(rng), factor(rng), factor(rng)));
			transforms.push_back(t);
		}
	}
};

const Fixture& fixture()
{
	// Built on the first call, which each benchmark makes before its timed loop, so building never
	// counts in a timing.
	static const Fixture f;
	return f;
}

void BM_matrix_product(benchmark::State& state)
{
	const std::vector<Matrix>& m = fixture().matrices;
	// Each iteration multiplies m[0]*m[1] up to m[1022]*m[1023].
	for(auto _: state)
		for(unsigned i=0; i+1<n_items; ++i)
		{
			Matrix product = m[i]*m[i+1];
			// Keeps the compiler from dropping a product that is never read.
			benchmark::DoNotOptimize(product);
		}
	// Counts products, so the reported rate is products per second.
	state.SetItemsProcessed(state.iterations()*(n_items-1));
}

void BM_glm_product(benchmark::State& state)
{
	const std::vector<glm::mat4>& m = fixture().glm_matrices;
	for(auto _: state)
		for(unsigned i=0; i+1<n_items; ++i)
		{
			glm::mat4 product = m[i]*m[i+1];
			benchmark::DoNotOptimize(product);
		}
	state.SetItemsProcessed(state.iterations()*(n_items-1));
}

void BM_transform_to_matrix(benchmark::State& state)
{
	const std::vector<Transform>& transforms = fixture().transforms;
	for(auto _: state)
		for(const Transform& t: transforms)
		{
			Matrix m = t.to_matrix();
			benchmark::DoNotOptimize(m);
		}
	state.SetItemsProcessed(state.iterations()*n_items);
}

glm::vec3 to_glm(const Transform::Vector3& v)
{
	return glm::vec3(v[0], v[1], v[2]);
}

// glm builds translate·Rz·Ry·Rx·scale, each call multiplying on the right, so a vertex is scaled
// first, then turned about x, y and z, then moved.
void BM_glm_to_matrix(benchmark::State& state)
{
	const std::vector<Transform>& transforms = fixture().transforms;
	for(auto _: state)
		for(const Transform& t: transforms)
		{
			const Transform::Vector3& e = t.get_euler();
			glm::mat4 m = glm::translate(glm::mat4(1.0f), to_glm(t.get_position()));
			m = glm::rotate(m, e[2], glm::vec3(0, 0, 1));
			m = glm::rotate(m, e[1], glm::vec3(0, 1, 0));
			m = glm::rotate(m, e[0], glm::vec3(1, 0, 0));
			m = glm::scale(m, to_glm(t.get_scale()));
			benchmark::DoNotOptimize(m);
		}
	state.SetItemsProcessed(state.iterations()*n_items);
}

// The matrices come from to_matrix before the loop, so only from_matrix is timed, and every input
// is a true composition of translation, rotation and scale.
void BM_transform_from_matrix(benchmark::State& state)
{
	std::vector<Matrix> matrices;
	for(const Transform& t: fixture().transforms)
		matrices.push_back(t.to_matrix());
	for(auto _: state)
		for(const Matrix& m: matrices)
		{
			Transform t = Transform::from_matrix(m);
			benchmark::DoNotOptimize(t);
		}
	state.SetItemsProcessed(state.iterations()*n_items);
}

struct GlmTransform
{
	glm::vec3 position, euler, scale;
};

// The same decomposition: each angle read off, its rotation taken away.
void BM_glm_from_matrix(benchmark::State& state)
{
	std::vector<glm::mat4> matrices;
	for(const Transform& t: fixture().transforms)
		matrices.push_back(glm::make_mat4(t.to_matrix().data()));
	const glm::mat4 identity(1.0f);
	for(auto _: state)
		for(const glm::mat4& m: matrices)
		{
			GlmTransform t;
			// Column 3 of a glm matrix holds the translation; the vec3 keeps its x, y and z.
			t.position = glm::vec3(m[3]);
			// For T·Rz·Ry·Rx·S column 0 is sx·(cos z cos y, sin z cos y, −sin y), so with cos y >
			// 0 the ratio gives z; for y=0, z=0.5 it is atan2(sin 0.5, cos 0.5) = 0.5.
			float z = std::atan2(m[0][1], m[0][0]);
			// Multiplying by Rz(−z) on the left cancels z, leaving column 0 as sx·(cos y, 0, −sin
			// y).
			glm::mat4 m1 = glm::rotate(identity, -z, glm::vec3(0, 0, 1))*m;
			float y = std::atan2(-m1[0][2], m1[0][0]);
			glm::mat4 m2 = glm::rotate(identity, -y, glm::vec3(0, 1, 0))*m1;
			// With z and y removed, column 1 is sy·(0, cos x, sin x), so x follows.
			float x = std::atan2(m2[1][2], m2[1][1]);
			glm::mat4 m3 = glm::rotate(identity, -x, glm::vec3(1, 0, 0))*m2;
			t.euler = glm::vec3(x, y, z);
			// With all three turns removed, only the scale is left on the diagonal.
			t.scale = glm::vec3(m3[0][0], m3[1][1], m3[2][2]);
			benchmark::DoNotOptimize(t);
		}
	state.SetItemsProcessed(state.iterations()*n_items);
}

}

BENCHMARK(BM_matrix_product);
BENCHMARK(BM_glm_product);
BENCHMARK(BM_transform_to_matrix);
BENCHMARK(BM_glm_to_matrix);
BENCHMARK(BM_transform_from_matrix);
BENCHMARK(BM_glm_from_matrix);

BENCHMARK_MAIN();
