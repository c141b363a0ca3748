// AnimationPlayer::tick of 1,000 placeables, each playing a looping animation
// of 8 shaped segments at its own speed, against a plain loop that advances
// the same times, evaluates the same cubics (found with the same search) and
// composes the matrices with glm.
#include <benchmark/benchmark.h>

#include <limits>
#include <memory>
#include <random>
#include <vector>

#include <glm/ext/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "gl/animation/animation_player.h"

namespace {

using namespace Vyn;
using Vector3 = GL::Transform::Vector3;

// Each placeable plays the same looping animation; only its speed differs.
constexpr unsigned n_placeables = 1000;
constexpr unsigned n_segments = 8;
// A frame at 60 Hz.
constexpr Time::Duration step(16667);

// One stretch between two key frames: the cumulative time at which it ends and the slopes at its
// two ends.
struct Segment
{
	Time::Duration end;
	float start_slope;
	float end_slope;
};

// The key frames (position, Euler angles, scale), the segments' slopes and the speeds.
struct Fixture
{
	std::vector<GL::KeyFrame> keyframes;
	std::vector<Segment> segments;
	std::vector<float> speeds;

	Fixture()
	{
		// A fixed seed gives both benchmarks the same key frames, lengths and speeds on every run.
		std::mt19937 rng(1000);
		std::uniform_real_distribution<float> position(-10, 10);
		std::uniform_real_distribution<float> angle(-3, 3);
		std::uniform_real_distribution<float> scale(0.5f, 2);
		std::uniform_real_distribution<float> slope(0, 2);
		// Step is 16667 for one 60 Hz frame and the plain loop divides by 1e6 to get seconds, so
		// these lengths are microseconds, that is 0.2 to 1 s.
		std::uniform_int_distribution<long long> length(200000, 1000000);
		std::uniform_real_distribution<float> speed(0.5f, 1.5f);

		Time::Duration time = Time::zero;
		// The bound is inclusive: 9 key frames give 8 segments, and the first key frame at time
		// zero starts no segment.
		for(unsigned i=0; i<=n_segments; ++i)
		{
			GL::Transform transform;
			transform.set_position(Vector3(position(rng), position(rng), position(rng)));
			transform.set_euler(angle(rng), angle(rng), angle(rng));
			transform.set_scale(Vector3(scale(rng), scale(rng), scale(rng)));
			keyframes.emplace_back().set_transform(transform);
			if(i)
			{
				time += Time::Duration(length(rng));
				segments.push_back({ time, slope(rng), slope(rng) });
			}
		}
		for(unsigned i=0; i<n_placeables; ++i)
			speeds.push_back(speed(rng));
	}
};

const Fixture& fixture()
{
	// A function-local static is built once, on the first call, and then shared by both
	// benchmarks.
	static const Fixture f;
	return f;
}

void BM_animation_player(benchmark::State& state)
{
	const Fixture& f = fixture();
	GL::Animation animation;
	animation.set_looping(true);
	animation.add_keyframe(Time::zero, f.keyframes[0]);
	for(unsigned j=0; j<n_segments; ++j)
		animation.add_keyframe(f.segments[j].end, f.keyframes[j+1], f.segments[j].start_slope, f.segments[j].end_slope);

	std::vector<GL::Placeable> placeables(n_placeables);
	GL::AnimationPlayer player;
	for(unsigned i=0; i<n_placeables; ++i)
		player.play(placeables[i], animation, f.speeds[i]);

	// Each iteration advances all 1,000 placeables by one frame; the pointer and the clobber keep
	// the compiler from discarding the results.
	for(auto _: state)
	{
		player.tick(step);
		benchmark::DoNotOptimize(placeables.data());
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations()*n_placeables);
}

// The cubics of one 3-component curve in each segment's own variable, as the curves keep them.
struct PlainCurve
{
	// Start times of segments 1 to 7, padded with infinities to a multiple of 8 so the search
	// always runs whole blocks.
	std::vector<float> inner_knots;
	std::vector<double> starts;
	// Per segment: u³, u², u and 1, each for x, y and z.
	std::vector<double> coefficients;

	template<typename F>
	PlainCurve(const Fixture& f, F value_of)
	{
		double start = 0;
		for(unsigned j=0; j<n_segments; ++j)
		{
			const Segment& segment = f.segments[j];
			// The end is rounded through float, so the plain curve works at the precision of a
			// float time.
			const double end = static_cast<float>(segment.end/Time::sec);
			const double h = end-start;
			const Vector3 a = value_of(f.keyframes[j].get_transform());
			const Vector3 b = value_of(f.keyframes[j+1].get_transform());
			double power[4][3];
			for(unsigned c=0; c<3; ++c)
			{
				// The Bezier points of a segment with slopes.
				const double b0 = a[c];
				// The inner control points lie a third of the slope along the chord: with a=0, b=3
				// and start_slope 1.5, b1 is 0.5·0 + 0.5·3 = 1.5.
				const double b1 = static_cast<float>((1-segment.start_slope/3)*a[c]+segment.start_slope/3*b[c]);
				const double b2 = static_cast<float>(segment.end_slope/3*a[c]+(1-segment.end_slope/3)*b[c]);
				const double b3 = b[c];
				// The Bezier form is turned into power form divided by powers of h, so u can be
				// seconds since the segment's start rather than a fraction of it.
				power[0][c] = (-b0+3*b1-3*b2+b3)/(h*h*h);
				power[1][c] = (3*b0-6*b1+3*b2)/(h*h);
				power[2][c] = (-3*b0+3*b1)/h;
				power[3][c] = b0;
			}
			for(const auto& row: power)
				coefficients.insert(coefficients.end(), row, row+3);
			starts.push_back(static_cast<float>(start));
			if(j)
				inner_knots.push_back(static_cast<float>(start));
			start = end;
		}
		// An infinity never satisfies x>knot, so the padding adds nothing to the counts.
		while(inner_knots.size()%8)
			inner_knots.push_back(std::numeric_limits<float>::infinity());
	}

	glm::vec3 operator()(float x) const
	{
		// Branch-free search: j is the number of inner knots strictly below x. With knots 0.5 and
		// 1.2 and x=1.0, j is 1; an x equal to a knot stays in the earlier segment.
		unsigned counts[8] = { };
		for(std::size_t b=0; b<inner_knots.size(); b+=8)
			for(std::size_t k=0; k<8; ++k)
				counts[k] += (x>inner_knots[b+k]);
		std::size_t j = 0;
		for(unsigned count: counts)
			j += count;

		const double u = x-starts[j];
		// Each segment holds 12 coefficients: four powers times three components.
		const double* c = &coefficients[12*j];
		glm::vec3 result;
		for(unsigned i=0; i<3; ++i)
			result[i] = ((c[i]*u+c[3+i])*u+c[6+i])*u+c[9+i];
		return result;
	}
};

void BM_plain_glm(benchmark::State& state)
{
	const Fixture& f = fixture();
	const PlainCurve position(f, [](const GL::Transform& t) { return t.get_position(); });
	const PlainCurve euler(f, [](const GL::Transform& t) { return t.get_euler(); });
	const PlainCurve scale(f, [](const GL::Transform& t) { return t.get_scale(); });
	const long long duration = f.segments.back().end.raw();
	std::vector<long long> elapsed(n_placeables, 0);
	std::vector<glm::mat4> matrices(n_placeables);

	for(auto _: state)
	{
		for(unsigned i=0; i<n_placeables; ++i)
		{
			// The step scaled by the speed is truncated to whole microseconds, and the modulo
			// loops it: a speed of 1.5 adds 25000, from 25000.5.
			elapsed[i] = (elapsed[i]+static_cast<long long>(step.raw()*static_cast<double>(f.speeds[i])))%duration;
			const float x = static_cast<float>(elapsed[i]/1e6);
			const glm::vec3 angles = euler(x);
			// The matrix is T·Rz·Ry·Rx·S, so a point is scaled, rotated about x, then y, then z,
			// then moved.
			glm::mat4 m = glm::translate(glm::mat4(1.0f), position(x));
			m = glm::rotate(m, angles.z, glm::vec3(0, 0, 1));
			m = glm::rotate(m, angles.y, glm::vec3(0, 1, 0));
			m = glm::rotate(m, angles.x, glm::vec3(1, 0, 0));
			matrices[i] = glm::scale(m, scale(x));
		}
		benchmark::DoNotOptimize(matrices.data());
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations()*n_placeables);
}

}

// Results are reported in microseconds per iteration, one iteration being a tick of every
// placeable.
BENCHMARK(BM_animation_player)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_plain_glm)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
