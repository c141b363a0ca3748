// The minimal-standard linear congruential generator behind the effects' fixed tables.
#pragma once

#include <cstdint>

namespace Vyn::GL::Detail {

// state ← state·48271 mod 2^31−1, from state 1; the same sequence every time.
class MinstdRandom
{
private:
	std::uint64_t state = 1;

public:
	// Advances the state and returns state·2^−31, in (0, 1).
	double draw()
	{
		state = state*48271%2147483647;
		return static_cast<double>(state)/2147483648.0;
	}
};

} // namespace Vyn::GL::Detail
