// A signed span of time in microseconds.
#pragma once

#include <compare>

namespace Vyn {

class TextConverter;

namespace Time {

class Duration
{
public:
	constexpr explicit Duration(long long microseconds): usec(microseconds) { }

	constexpr long long raw() const { return usec; }

	constexpr Duration operator+(const Duration& other) const { return Duration(usec+other.usec); }
	constexpr Duration operator-(const Duration& other) const { return Duration(usec-other.usec); }
	constexpr Duration& operator+=(const Duration& other) { usec += other.usec; return *this; }
	constexpr Duration& operator-=(const Duration& other) { usec -= other.usec; return *this; }

	// Computed in floating point and truncated toward zero; a result beyond the
	// range saturates, a NaN throws std::domain_error.
	Duration operator*(double factor) const;
	Duration operator/(double divisor) const;
	// The ratio of the two counts.
	constexpr double operator/(const Duration& other) const
	{ return static_cast<double>(usec)/static_cast<double>(other.usec); }

	constexpr auto operator<=>(const Duration&) const = default;

private:
	long long usec;
};

inline Duration operator*(double factor, const Duration& duration) { return duration*factor; }

constexpr Duration zero(0);
constexpr Duration usec(1);
constexpr Duration msec(1000);
constexpr Duration sec(1000000);
constexpr Duration min(60000000);
constexpr Duration hour(3600000000LL);
constexpr Duration day(86400000000LL);
constexpr Duration week(604800000000LL);

// Writes a duration compactly: "500µs", "1.500ms", "59.500s", "1:30", "1-00:00:00".
void format_delta(TextConverter& conv, const Duration& duration);
void operator<<(TextConverter& conv, const Duration& duration);

} // namespace Time
} // namespace Vyn
