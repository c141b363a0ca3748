// Scene::is_culled over many members, against a plain loop of the same
// sphere-against-plane tests on arrays of the same placements and spheres.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "gl/camera.h"
#include "gl/simple_scene.h"

namespace {

using Vyn::Bounds::Sphere;
using Vyn::GL::Camera;
using Vyn::GL::Matrix;
using Vyn::GL::Renderable;
using Vyn::GL::Renderer;
using Vyn::GL::SimpleScene;
using Vyn::GL::Tag;

// Each iteration of both benchmarks tests this many placements.
constexpr unsigned n_members = 100000;

class Member: public Renderable
{
private:
	Matrix matrix;
	// All members point to the fixture's one sphere, and the static fixture keeps it alive.
	const Sphere* sphere;

public:
	Member(const Matrix& m, const Sphere& s): matrix(m), sphere(&s) { }

	const Matrix* get_matrix() const override { return &matrix; }
	const Sphere* get_bounding_sphere() const override { return sphere; }
	void render(Renderer&, const Tag&) const override { }
};

class Scene: public SimpleScene
{ };

struct Fixture
{
	Camera camera;
	Sphere sphere;
	std::vector<Member> members;
	std::vector<Matrix> matrices;
	// The camera's planes as the scene computes them: top, bottom, right, left, far, near.
	float planes[6][4];

	Fixture()
	{
		// The camera sits at z = 20.
		camera.set_position(Camera::Vector3(0.0f, 0.0f, 20.0f));
		sphere.radius = 1.0f;
		sphere.empty = false;
		// A fixed seed gives the same placements on every run.
		std::mt19937 rng(31);
		std::uniform_real_distribution<float> offset(-40.0f, 40.0f);
		std::uniform_real_distribution<float> factor(0.5f, 2.0f);
		members.reserve(n_members);
		for(unsigned i=0; i<n_members; ++i)
		{
			// Each member is translated within [-40, 40] on every axis and then scaled by 0.5 to 2
			// per axis.
			Matrix m = Matrix::translation(Matrix::Vector3(offset(rng), offset(rng), offset(rng)));
			m.scale(Matrix::Vector3(factor(rng), factor(rng), factor(rng)));
			matrices.push_back(m);
			// members and matrices get the same matrix in the same order, so both benchmarks test
			// identical placements.
			members.emplace_back(m, sphere);
		}

		// The side planes are normalised: (0, 1, t)/s has unit length. With t = 1, s is √2 and the
		// top normal is (0, 0.707, 0.707). The far plane gives d = -z - far, which is positive
		// beyond the far clip. The near plane gives d = z + near, which is positive in front of
		// the near clip.
		const float t = std::tan(camera.get_field_of_view()/2.0f);
		const float s = std::sqrt(t*t+1.0f);
		const float u = t*camera.get_aspect_ratio();
		const float v = std::sqrt(u*u+1.0f);
		const float values[6][4] = {
			{ 0.0f, 1.0f/s, t/s, 0.0f }, { 0.0f, -1.0f/s, t/s, 0.0f },
			{ 1.0f/v, 0.0f, u/v, 0.0f }, { -1.0f/v, 0.0f, u/v, 0.0f },
			{ 0.0f, 0.0f, -1.0f, -camera.get_far_clip() }, { 0.0f, 0.0f, 1.0f, camera.get_near_clip() } };
		// This copies all 24 floats, row after row.
		std::copy(&values[0][0], &values[0][0]+24, &planes[0][0]);
	}
};

const Fixture& fixture()
{
	static const Fixture f;
	return f;
}

void BM_scene_is_culled(benchmark::State& state)
{
	const Fixture& f = fixture();
	Scene scene;
	// The culling state is prepared once, outside the timed loop.
	scene.prepare_culling(&f.camera, f.camera.get_view_matrix());
	for(auto _: state)
	{
		unsigned culled = 0;
		for(const Member& member: f.members)
			culled += scene.is_culled(member);
		benchmark::DoNotOptimize(culled);
	}
	state.SetItemsProcessed(state.iterations()*n_members);
}
BENCHMARK(BM_scene_is_culled);

void BM_plain_plane_loop(benchmark::State& state)
{
	const Fixture& f = fixture();
	const Matrix& eye = f.camera.get_view_matrix();
	const Sphere& sphere = f.sphere;
	for(auto _: state)
	{
		unsigned culled = 0;
		for(const Matrix& m: f.matrices)
		{
			// This gives the sphere centre in eye space, with w = 1.
			const Matrix::Vector4 p = eye*(m*Matrix::Vector4(sphere.center[0], sphere.center[1], sphere.center[2], 1.0f));
			float scale = 0.0f;
			for(unsigned c=0; c<3; ++c)
				scale = std::max(scale, m[c*4]*m[c*4]+m[c*4+1]*m[c*4+1]+m[c*4+2]*m[c*4+2]);
			const float radius_squared = sphere.radius*sphere.radius*scale;
			for(const float* plane: f.planes)
			{
				const float d = plane[0]*p[0]+plane[1]*p[1]+plane[2]*p[2]+plane[3]*p[3];
				// A member is culled only when its centre is on a plane's positive side by more
				// than the scaled radius. The first plane that culls ends the test.
				if(d>0.0f && d*d>radius_squared)
				{
					++culled;
					break;
				}
			}
		}
		benchmark::DoNotOptimize(culled);
	}
	state.SetItemsProcessed(state.iterations()*n_members);
}
BENCHMARK(BM_plain_plane_loop);

} // namespace

BENCHMARK_MAIN();
