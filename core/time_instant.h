// A point in time: microseconds since 1970-01-01 00:00:00 UTC.
#pragma once

#include <compare>

#include "core/time_duration.h"

namespace Vyn::Time {

// Holds a signed microsecond count; adding or subtracting a Duration shifts it, and two instants
// differ by a Duration, all in plain long long arithmetic.
class Instant
{
public:
	constexpr explicit Instant(long long microseconds): usec(microseconds) { }

	constexpr long long raw() const { return usec; }

	constexpr Instant operator+(const Duration& duration) const { return Instant(usec+duration.raw()); }
	constexpr Instant operator-(const Duration& duration) const { return Instant(usec-duration.raw()); }
	constexpr Duration operator-(const Instant& other) const { return Duration(usec-other.usec); }

	// Instants are ordered by their counts.
	constexpr auto operator<=>(const Instant&) const = default;

private:
	long long usec;
};

} // namespace Vyn::Time
