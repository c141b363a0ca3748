// Duration arithmetic and its text form.
#include "core/time_duration.h"

#include <climits>
#include <cmath>
#include <stdexcept>

#include "strings/format.h"
#include "strings/text_converter.h"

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
	// Exactly -2^63 is LLONG_MIN and converts directly, which is why this test is strict while the
	// upper one is not.
	if(microseconds<-limit)
		return Duration(LLONG_MIN);
	return Duration(static_cast<long long>(microseconds));
}

// Appends one component of a time of day; leading zero components are left out.
void format_component(std::string& text, unsigned long long& remaining, const Duration& unit, const char* separator, bool& first)
{
	const unsigned long long size = unit.raw();
	// Leading components below their unit are skipped; once one is written, each later one prints
	// as well, zero-padded to two digits.
	if(remaining<size && first)
		return;
	const unsigned long long value = remaining/size;
	remaining %= size;
	if(first)
	{
		first = false;
		text += format("%d", value);
	}
	else
		text += separator+format("%02d", value);
}

void format_seconds_and_more(std::string& text, unsigned long long magnitude)
{
	unsigned long long remaining = magnitude;
	bool first = true;
	format_component(text, remaining, day, "", first);
	format_component(text, remaining, hour, "-", first);
	format_component(text, remaining, min, ":", first);
	format_component(text, remaining, sec, ":", first);
	// Leftover microseconds print as six digits, or as three when they are whole milliseconds:
	// 500,000 µs gives ".500".
	if(remaining%1000)
		text += format(".%06d", remaining);
	else if(remaining)
		text += format(".%03d", remaining/1000);
	// Below a minute the text is bare seconds, so 59,500,000 µs becomes "59.500s"; 90,000,000 µs
	// gives "1:30" with no suffix.
	if(magnitude<static_cast<unsigned long long>(min.raw()))
		text += 's';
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

void format_delta(TextConverter& conv, const Duration& duration)
{
	const long long count = duration.raw();
	// Zero prints without a unit.
	if(count==0)
		return conv.result("0");

	std::string text;
	if(count<0)
		text += '-';
	// The magnitude of the most negative count only fits unsigned.
	const unsigned long long magnitude = count<0 ? 0ULL-static_cast<unsigned long long>(count) : count;
	// 1500 µs gives "1.500ms" and 2000 µs gives "2ms".
	if(magnitude<1000)
		text += format("%dµs", magnitude);
	else if(magnitude<1000000)
	{
		text += format("%d", magnitude/1000);
		if(magnitude%1000)
			text += format(".%03d", magnitude%1000);
		text += "ms";
	}
	else
		format_seconds_and_more(text, magnitude);
	conv.result(text);
}

void operator<<(TextConverter& conv, const Duration& duration)
{
	format_delta(conv, duration);
}

} // namespace Vyn::Time
