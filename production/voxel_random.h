// The pseudo-random values a voxel mesh gives each point.
#pragma once

#include <cstdint>
#include <random>

#include "core/vector.h"

/* The minimal-standard generator (multiplier 48271, modulus 2³¹ − 1) from
seed 1, so that every read of a model gives its points the same values. */
class VoxelRandom
{
public:
	using Vector3 = Vyn::LinAl::Vector<float, 3>;

private:
	std::minstd_rand engine;

public:
	// The next value in −1 to 1; the first comes from generator output 48271.
	float next() { return value(engine()); }

	// Three values, the first drawn last: (third, second, first).
	Vector3 next_triple()
	{
		float first = next();
		float second = next();
		return Vector3(next(), second, first);
	}

	/* 2u − 1 for u = (x − 1)·2⁻³¹ rounded to a float, the largest float
	below 1 standing in for a u that rounds up to 1. */
	static float value(std::uint32_t x);
};
