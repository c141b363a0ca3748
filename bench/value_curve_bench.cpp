// A 64-segment 3-component animation curve at 1M random times, against a
// plain loop of the same segment search and sums (the floor) and against
// glm::hermite on each segment's end values and tangents, found with the
// same search.
#include <benchmark/benchmark.h>

#include <limits>
#include <random>
#include <vector>

#include <glm/gtx/spline.hpp>
#include <glm/vec3.hpp>

#include "gl/animation/value_curve.h"

namespace {

using Curve = Vyn::GL::Animation::ValueCurve<3>;

constexpr unsigned n_segments = 64;
constexpr unsigned n_times = 1000000;

struct Fixture
{
	std::vector<Curve::ControlPoint> points;
	std::vector<float> times;

	Fixture()
	{
		std::mt19937 rng(64);
		std::uniform_real_distribution<float> value(-10.0f, 10.0f);
		std::uniform_real_distribution<float> length(0.1f, 1.0f);
		float x = 0.0f;
		for(unsigned i=0; i<=3*n_segments; ++i)
		{
			if(i%3==0 && i)
				x += length(rng);
			points.push_back({ x, { value(rng), value(rng), value(rng) } });
		}

		std::uniform_real_distribution<float> time(0.0f, x);
		for(unsigned i=0; i<n_times; ++i)
			times.push_back(time(rng));
	}
};

const Fixture& fixture()
{
	static const Fixture f;
	return f;
}

void BM_value_curve(benchmark::State& state)
{
	const Fixture& f = fixture();
	const Curve curve(Vyn::GL::Animation::UNIFORM, f.points);
	const Vyn::GL::Animation::Curve& base = curve;
	Vyn::GL::KeyFrame::AnimatedUniform uniform(3, 0, 0, 0, 0);
	for(auto _: state)
	{
		float sum = 0.0f;
		for(float t: f.times)
		{
			base.apply(t, uniform);
			sum += uniform.values[0]+uniform.values[1]+uniform.values[2];
		}
		benchmark::DoNotOptimize(sum);
	}
	state.SetItemsProcessed(state.iterations()*n_times);
}

// The knots between segments, then +inf up to a whole number of blocks of 8.
std::vector<float> inner_knots(const std::vector<Curve::ControlPoint>& p)
{
	std::vector<float> knots;
	for(unsigned j=1; j<n_segments; ++j)
		knots.push_back(p[3*j].x);
	while(knots.size()%8)
		knots.push_back(std::numeric_limits<float>::infinity());
	return knots;
}

// The number of inner knots below x: the segment, since the knots are ordered.
std::size_t find_segment(const std::vector<float>& knots, float x)
{
	unsigned counts[8] = { };
	for(std::size_t b=0; b<knots.size(); b+=8)
		for(std::size_t k=0; k<8; ++k)
			counts[k] += (x>knots[b+k]);
	std::size_t j = 0;
	for(unsigned count: counts)
		j += count;
	return j;
}

// Power k of the Bezier cubic of component c in t ∈ [0, 1], highest first.
double coefficient(const Curve::ControlPoint* b, unsigned c, unsigned k)
{
	double v0 = b[0].value[c], v1 = b[1].value[c], v2 = b[2].value[c], v3 = b[3].value[c];
	const double power[4] = { -v0+3*v1-3*v2+v3, 3*v0-6*v1+3*v2, -3*v0+3*v1, v0 };
	return power[k];
}

// The same power-basis coefficients in the segment's own variable, in plain arrays.
struct PlainCurve
{
	std::vector<float> knots;
	std::vector<double> starts;
	std::vector<double> coefficients;

	explicit PlainCurve(const std::vector<Curve::ControlPoint>& p):
		knots(inner_knots(p))
	{
		for(unsigned j=0; j<n_segments; ++j)
		{
			const Curve::ControlPoint* b = &p[3*j];
			double h = static_cast<double>(b[3].x)-b[0].x;
			for(unsigned c=0; c<3; ++c)
				coefficients.push_back(coefficient(b, c, 0)/(h*h*h));
			for(unsigned c=0; c<3; ++c)
				coefficients.push_back(coefficient(b, c, 1)/(h*h));
			for(unsigned c=0; c<3; ++c)
				coefficients.push_back(coefficient(b, c, 2)/h);
			for(unsigned c=0; c<3; ++c)
				coefficients.push_back(coefficient(b, c, 3));
			starts.push_back(b[0].x);
		}
	}
};

void BM_plain_floor(benchmark::State& state)
{
	const Fixture& f = fixture();
	const PlainCurve curve(f.points);
	const double* coefficients = curve.coefficients.data();
	for(auto _: state)
	{
		float sum = 0.0f;
		for(float t: f.times)
		{
			std::size_t j = find_segment(curve.knots, t);
			double u = t-curve.starts[j];
			const double* c = coefficients+12*j;
			for(unsigned i=0; i<3; ++i)
				sum += static_cast<float>(((c[i]*u+c[3+i])*u+c[6+i])*u+c[9+i]);
		}
		benchmark::DoNotOptimize(sum);
	}
	state.SetItemsProcessed(state.iterations()*n_times);
}

// Hermite form: end values, tangents (3 × the end control legs) and 1 / length.
struct HermiteSegment
{
	float start;
	glm::vec3 v1, t1, v2, t2;
	float inverse_length;
};

void BM_glm_hermite(benchmark::State& state)
{
	const Fixture& f = fixture();
	const std::vector<float> knots = inner_knots(f.points);
	std::vector<HermiteSegment> segments;
	for(unsigned j=0; j<n_segments; ++j)
	{
		const Curve::ControlPoint* b = &f.points[3*j];
		auto vec = [](const Curve::ControlPoint& p) { return glm::vec3(p.value[0], p.value[1], p.value[2]); };
		segments.push_back({ b[0].x, vec(b[0]), 3.0f*(vec(b[1])-vec(b[0])), vec(b[3]), 3.0f*(vec(b[3])-vec(b[2])), 1.0f/(b[3].x-b[0].x) });
	}

	for(auto _: state)
	{
		float sum = 0.0f;
		for(float t: f.times)
		{
			std::size_t j = find_segment(knots, t);
			const HermiteSegment& s = segments[j];
			glm::vec3 v = glm::hermite(s.v1, s.t1, s.v2, s.t2, (t-s.start)*s.inverse_length);
			sum += v.x+v.y+v.z;
		}
		benchmark::DoNotOptimize(sum);
	}
	state.SetItemsProcessed(state.iterations()*n_times);
}

}

BENCHMARK(BM_value_curve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_glm_hermite)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
