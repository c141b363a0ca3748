// Writers for float, double and long double: a decimal algorithm of our own in extended precision.
#include "strings/text_converter.h"

#include <cfloat>
#include <cmath>

namespace Vyn {

namespace {

using Extended = long double;

// Powers of ten that are exact in a 64-bit significand.
constexpr int exact_powers = 28;
constexpr Extended power_table[exact_powers] = {
	1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L,
	1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
	1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L
};

Extended power_of_ten(long long n)
{
	Extended power = 1;
	for(; n >= exact_powers && power <= LDBL_MAX; n -= exact_powers - 1)
		power *= power_table[exact_powers - 1];
	return (n < exact_powers ? power * power_table[n] : power);
}

struct Decimal
{
	Extended mantissa;
	int exponent;
};

// Splits a into m and e with a = m·10^e; m lies in [1, 10) unless normalise is false and a < 10.
Decimal decompose(Extended a, bool normalise)
{
	if(a >= 10)
	{
		Extended p = 10;
		int e = 1;
		while(a >= 10 * p)
		{
			p *= 10;
			++e;
		}
		return {a / p, e};
	}
	if(!normalise || a == 0 || a >= 1)
		return {a, 0};

	// Below the smallest normal value the scale factor would overflow before
	// reaching it, so such values are brought up by an exact power first.
	int e = 0;
	if(a < LDBL_MIN)
	{
		a *= power_table[exact_powers - 1];
		e = -(exact_powers - 1);
	}
	Extended q = 1;
	do
	{
		q *= 10;
		--e;
	}
	while(a * q < 1);
	return {a * q, e};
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

	std::string digits;
	const long long total = lz + sig;
	digits.reserve(static_cast<std::size_t>(total + 8));
	digits.append(static_cast<std::size_t>(lz), '0');
	for(long long i = lz; i < total; ++i)
	{
		const int d = static_cast<int>(r);
		digits += static_cast<char>('0' + d);
		r = (r - d) * 10;
	}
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
