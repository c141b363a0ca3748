// Duration arithmetic.
#include "core/time_duration.h"

#include <climits>
#include <cmath>
#include <stdexcept>

namespace Vyn::Time {

namespace {

Duration truncated(double microseconds, const char* operation)
{
	if(std::isnan(microseconds))
		throw std::domain_error(operation);
	// 2^63: the first value beyond the range of long long.
	constexpr double limit = 9223372036854775808.0;
	if(microseconds>=limit)
		return Duration(LLONG_MAX);
	if(microseconds<-limit)
		return Duration(LLONG_MIN);
	return Duration(static_cast<long long>(microseconds));
}

} // namespace

Duration Duration::operator*(double factor) const
{
	return truncated(static_cast<double>(usec)*factor, "Duration::operator*");
}

Duration Duration::operator/(double divisor) const
{
	return truncated(static_cast<double>(usec)/divisor, "Duration::operator/");
}

} // namespace Vyn::Time
