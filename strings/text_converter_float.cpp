// Writers for float, double and long double: a decimal algorithm of our own in extended precision.
#include "strings/text_converter.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Vyn {

namespace {

using Extended = long double;
static_assert(LDBL_MANT_DIG == 64, "the writer needs the 80-bit extended type");

// 10^k as repeated multiplication by ten computes it, rounding at every step; 10^4933
// overflows. Exact up to 10^27.
constexpr int max_power = 4932;

struct PowerTable
{
	Extended power[max_power + 1];

	constexpr PowerTable(): power{}
	{
		power[0] = 1;
		for(int k = 1; k <= max_power; ++k)
			power[k] = power[k - 1] * 10;
	}
};

constexpr PowerTable powers;

Extended power_of_ten(long long n)
{
	return (n <= max_power ? powers.power[n] : std::numeric_limits<Extended>::infinity());
}

// A first guess at floor(log10(a)) from the binary exponent; callers correct it by the table.
int decimal_exponent_guess(Extended a)
{
	return static_cast<int>(std::floor(std::ilogb(a) * 0.30102999566398120));
}

struct Decimal
{
	Extended mantissa;
	int exponent;
};

// Splits a into m and e with a = m·10^e; m lies in [1, 10) unless normalise is false and a < 10.
// The exponent is the one that stepping by powers of ten finds: the largest e with
// a >= 10^e for a >= 10, the smallest -e with a·10^-e >= 1 for a < 1.
Decimal decompose(Extended a, bool normalise)
{
	if(a >= 10)
	{
		int e = std::clamp(decimal_exponent_guess(a), 1, max_power);
		while(e < max_power && a >= powers.power[e + 1])
			++e;
		while(e > 1 && a < powers.power[e])
			--e;
		return {a / powers.power[e], e};
	}
	if(!normalise || a == 0 || a >= 1)
		return {a, 0};

	// Below the smallest normal value the scale factor would overflow before
	// reaching it, so such values are brought up by an exact power first.
	int offset = 0;
	if(a < LDBL_MIN)
	{
		a *= powers.power[27];
		offset = 27;
	}
	int k = std::clamp(-decimal_exponent_guess(a), 1, max_power);
	while(k > 1 && a * powers.power[k - 1] >= 1)
		--k;
	while(a * powers.power[k] < 1)
		++k;
	return {a * powers.power[k], -k - offset};
}

// The integer part of r in [0, 10), by independent comparisons rather than a conversion,
// which on the extended type would switch the rounding mode for every digit.
int integer_digit(Extended r)
{
	return (r >= 1) + (r >= 2) + (r >= 3) + (r >= 4) + (r >= 5) + (r >= 6) + (r >= 7) + (r >= 8) + (r >= 9);
}

constexpr Extended digit_values[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// r in [0, 10) as n / 2^fraction_bits, when that holds exactly with at most 60 fraction bits.
// From there on every step (r - d) * 10 is exact in a 64-bit significand, since
// 5 * (n mod 2^bits) < 2^63, so integer steps give the very digits of the extended ones.
bool to_fixed_point(Extended r, std::uint64_t& n, int& fraction_bits)
{
	std::uint64_t significand;
	std::uint16_t sign_exponent;
	std::memcpy(&significand, &r, sizeof(significand));
	std::memcpy(&sign_exponent, reinterpret_cast<const char*>(&r) + sizeof(significand), sizeof(sign_exponent));
	if(significand == 0)
	{
		n = 0;
		fraction_bits = 0;
		return true;
	}
	// value = significand * 2^(exponent - 16383 - 63)
	const int trailing = std::countr_zero(significand);
	const int bits = 16383 + 63 - (sign_exponent & 0x7FFF) - trailing;
	if(bits > 60)
		return false;
	n = significand >> trailing;
	if(bits < 0)
		n <<= -bits;
	fraction_bits = std::max(bits, 0);
	return true;
}

// Writes the digits of r in [0, 10): each is r truncated, then r = (r - d) * 10.
void write_digits(char* digit, char* end, Extended r)
{
	std::uint64_t n;
	int bits;
	for(; digit != end && !to_fixed_point(r, n, bits); ++digit)
	{
		const int d = integer_digit(r);
		*digit = static_cast<char>('0' + d);
		r = (r - digit_values[d]) * 10;
	}
	for(; digit != end; ++digit)
	{
		*digit = static_cast<char>('0' + (n >> bits));
		n = (n & ((std::uint64_t(1) << bits) - 1)) * 5;
		if(bits > 0)
			--bits;
	}
}

void append_exponent(std::string& text, int e, bool uppercase)
{
	text += (uppercase ? 'E' : 'e');
	text += (e < 0 ? '-' : '+');
	unsigned magnitude = (e < 0 ? -static_cast<unsigned>(e) : static_cast<unsigned>(e));
	char digits[10];
	int count = 0;
	do
	{
		digits[count++] = static_cast<char>('0' + magnitude % 10);
		magnitude /= 10;
	}
	while(magnitude);
	if(count < 2)
		digits[count++] = '0';
	while(count)
		text += digits[--count];
}

void write_special(TextConverter& conv, const std::string& sign, Extended x)
{
	const FormatSpec& spec = conv.spec;
	std::string text = sign;
	if(std::isnan(x))
		text += (spec.uppercase ? "NAN" : "nan");
	else
		text += (spec.uppercase ? "INF" : "inf");
	// Padded with spaces on the left whatever the fill and alignment.
	if(spec.width > 0 && text.size() < static_cast<std::size_t>(spec.width))
		text.insert(0, static_cast<std::size_t>(spec.width) - text.size(), ' ');
	conv.result(text);
}

void write_float(TextConverter& conv, Extended x)
{
	const FormatSpec& spec = conv.spec;
	if(spec.type == FormatSpec::CHARACTER)
		throw format_mismatch("floating-point conversion with character format");

	const Extended a = std::fabs(x);
	std::string sign;
	if(x < 0)
		sign = "-";
	else if(spec.showpos)
		sign = "+";

	if(std::isnan(x) || std::isinf(x))
		return write_special(conv, sign, x);

	const FormatSpec::FloatMode mode = spec.float_mode;
	// A negative precision, possible only when set directly, counts as 0.
	const long long precision = (spec.precision > 0 ? spec.precision : 0);
	auto [m, e] = decompose(a, mode != FormatSpec::FIXED);

	// Layout: digits before the point, mantissa digits, leading zeros, exponent form.
	long long int_digits = 1;
	long long sig;
	long long lz = 0;
	bool exponent_form = false;
	long long general_p = 0;
	if(mode == FormatSpec::FIXED)
	{
		int_digits = e + 1;
		sig = int_digits + precision;
	}
	else if(mode == FormatSpec::SCIENTIFIC)
	{
		sig = precision + 1;
		exponent_form = true;
	}
	else
	{
		general_p = (precision == 0 ? 1 : precision);
		sig = general_p;
		exponent_form = (e < -4 || e >= general_p);
		if(!exponent_form)
		{
			if(e >= 0)
				int_digits = e + 1;
			else
				lz = -e;
		}
	}

	// Ties round away from zero: half a unit of the last digit is added before truncating.
	Extended r = m + 5 / power_of_ten(sig);
	if(r >= 10)
	{
		r /= 10;
		if(mode == FormatSpec::FIXED)
		{
			++int_digits;
			++sig;
		}
		else if(mode == FormatSpec::SCIENTIFIC)
			++e;
		else
		{
			++e;
			if(e == general_p)
			{
				exponent_form = true;
				int_digits = 1;
			}
			else if(!exponent_form)
			{
				if(lz > 0)
					--lz;
				else
					++int_digits;
			}
		}
	}

	const long long total = lz + sig;
	std::string digits(static_cast<std::size_t>(total), '0');
	digits.reserve(static_cast<std::size_t>(total + 8));
	write_digits(digits.data() + lz, digits.data() + total, r);
	if(int_digits < total)
		digits.insert(static_cast<std::size_t>(int_digits), 1, '.');

	if(spec.showpoint)
	{
		if(total <= int_digits)
			digits += '.';
	}
	else if(mode == FormatSpec::GENERAL && total > int_digits)
	{
		digits.erase(digits.find_last_not_of('0') + 1);
		if(digits.back() == '.')
			digits.pop_back();
	}

	if(exponent_form)
		append_exponent(digits, e, spec.uppercase);

	if(spec.fill == '0' && spec.width > 0)
	{
		const std::size_t length = sign.size() + digits.size();
		if(length < static_cast<std::size_t>(spec.width))
			digits.insert(0, static_cast<std::size_t>(spec.width) - length, '0');
	}
	conv.result(sign + digits);
}

} // namespace

void operator<<(TextConverter& conv, float value) { write_float(conv, value); }
void operator<<(TextConverter& conv, double value) { write_float(conv, value); }
void operator<<(TextConverter& conv, long double value) { write_float(conv, value); }

} // namespace Vyn
