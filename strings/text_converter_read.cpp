// Readers: the text held by a TextConverter turned into integers, characters, booleans, strings and floats.
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

#include "strings/format.h"
#include "strings/text_converter.h"

namespace Vyn {

namespace {

constexpr unsigned char NOT_A_DIGIT = 0xFF;

constexpr std::array<unsigned char, 256> make_digit_values()
{
	std::array<unsigned char, 256> values{};
	values.fill(NOT_A_DIGIT);
	for(int i = 0; i < 10; ++i)
		values['0' + i] = i;
	for(int i = 0; i < 6; ++i)
		values['a' + i] = values['A' + i] = 10 + i;
	return values;
}

constexpr std::array<unsigned char, 256> digit_values = make_digit_values();

[[noreturn]] void fail(const char* message_format, std::string_view text)
{
	throw lexical_error(format(message_format, std::string(text)));
}

[[noreturn]] void fail(const char* message_format, std::string_view text, int number)
{
	throw lexical_error(format(message_format, std::string(text), number));
}

// Accumulates the digits of text from position i in base BASE (0: the run-time base), returning
// false at the first one that takes the magnitude past max_magnitude. A magnitude up to the maximum
// times a 32-bit base plus a digit never wraps 64 bits, so narrower types need no overflow builtins.
template<typename Magnitude, unsigned BASE>
bool accumulate_digits(std::string_view text, std::size_t i, unsigned base, Magnitude max_magnitude,
	Magnitude& magnitude, bool& bad_digit)
{
	if constexpr(BASE != 0)
		base = BASE;
	for(; i < text.size(); ++i)
	{
		unsigned digit = digit_values[static_cast<unsigned char>(text[i])];
		if(digit >= base)
		{
			bad_digit = true;
			return false;
		}
		if constexpr(sizeof(Magnitude) < sizeof(unsigned long long))
			magnitude = magnitude * base + digit;
		else if(__builtin_mul_overflow(magnitude, base, &magnitude) || __builtin_add_overflow(magnitude, digit, &magnitude))
			return false;
		if(magnitude > max_magnitude)
			return false;
	}
	return true;
}

// Reads an integer from the whole text; messages quote the text as given.
template<typename T>
T read_integer(std::string_view text, int spec_base)
{
	if(T value; Detail::read_short_decimal(text, spec_base, value))
		return value;

	using Magnitude = std::make_unsigned_t<T>;
	using Wide = std::conditional_t<(sizeof(T) < sizeof(unsigned long long)), unsigned long long, Magnitude>;
	constexpr Wide max_magnitude = std::numeric_limits<T>::max();
	constexpr int bits = std::numeric_limits<Magnitude>::digits;

	std::size_t i = 0;
	bool negative = false;
	if(!text.empty() && text[0] == '-')
	{
		if constexpr(std::is_unsigned_v<T>)
			fail("conversion of '%s' to unsigned integer", text);
		negative = true;
		++i;
	}
	else if(!text.empty() && text[0] == '+')
		++i;
	if(i == text.size())
		fail("conversion of '%s' to integer", text);

	unsigned base = spec_base;
	if(spec_base == 0)
	{
		base = 10;
		if(text[i] == '0' && i + 1 < text.size())
		{
			char after_zero = text[i + 1];
			if(after_zero == 'x' || after_zero == 'X')
			{
				base = 16;
				i += 2;
			}
			else if(after_zero == 'b' || after_zero == 'B')
			{
				base = 2;
				i += 2;
			}
			else
			{
				base = 8;
				++i;
			}
		}
	}

	Wide magnitude = 0;
	bool bad_digit = false;
	bool read = base == 10 ? accumulate_digits<Wide, 10>(text, i, base, max_magnitude, magnitude, bad_digit)
	                       : accumulate_digits<Wide, 0>(text, i, base, max_magnitude, magnitude, bad_digit);
	if(bad_digit)
		fail("conversion of '%s' to integer (base-%d)", text, static_cast<int>(base));
	if(!read)
		fail("conversion of '%s' to %d-bit integer", text, bits);

	T value = static_cast<T>(magnitude);
	return negative ? static_cast<T>(-value) : value;
}

// Multiplies or divides by 10^|exponent| in steps of powers of ten that long double holds exactly.
// Stops as soon as the value is zero or infinite, so a huge exponent returns promptly.
long double scale_by_ten(long double value, long long exponent)
{
	constexpr int EXACT_STEPS = 28; // 10^27 has a 63-bit odd part: exact in a 64-bit significand
	static constexpr std::array<long double, EXACT_STEPS> powers = [] {
		std::array<long double, EXACT_STEPS> table{};
		table[0] = 1;
		for(int i = 1; i < EXACT_STEPS; ++i)
			table[i] = table[i - 1] * 10;
		return table;
	}();

	unsigned long long remaining = exponent < 0 ? 0ULL - exponent : exponent;
	constexpr long double INFINITE = std::numeric_limits<long double>::infinity();
	while(remaining && value != 0 && value != INFINITE)
	{
		unsigned step = remaining < EXACT_STEPS ? remaining : EXACT_STEPS - 1;
		value = exponent < 0 ? value / powers[step] : value * powers[step];
		remaining -= step;
	}
	return value;
}

} // namespace

// Reads a decimal number with an optional exponent, in long double.
long double Detail::read_floating(std::string_view text)
{
	if(text.empty())
		fail("conversion of '%s' to floating-point", text);

	std::size_t i = 0;
	bool negative = text[0] == '-';
	if(negative || text[0] == '+')
		++i;
	if(i == text.size())
		fail("conversion of '%s' to floating-point", text);

	// Digits gather in an integer while it stays below 2^64: long double holds every such integer,
	// so that is exactly the long double accumulation, without its latency. Past it, long double.
	constexpr std::uint64_t INTEGER_LIMIT = 1000000000000000000ULL; // times 10 plus 9 still fits
	std::uint64_t digits = 0;
	bool wide = false;
	long double accumulator = 0;
	// 64 bits, so that the digits after the point and the written exponent cannot overflow together.
	long long exponent = 0;
	bool point_seen = false;
	for(; i < text.size(); ++i)
	{
		char c = text[i];
		if(c >= '0' && c <= '9')
		{
			const unsigned digit = c - '0';
			// Arithmetic on infinity is slow, and the digits no longer change it.
			if(wide)
			{
				if(accumulator != std::numeric_limits<long double>::infinity())
					accumulator = accumulator * 10 + digit;
			}
			else if(digits < INTEGER_LIMIT)
				digits = digits * 10 + digit;
			else
			{
				wide = true;
				accumulator = static_cast<long double>(digits) * 10 + digit;
			}
			if(point_seen)
				--exponent;
		}
		else if(c == '.' && !point_seen)
			point_seen = true;
		else if(c == 'e' || c == 'E')
		{
			exponent += read_integer<int>(text.substr(i + 1), 10);
			break;
		}
		else
			fail("conversion of '%s' to floating-point", text);
	}

	if(!wide)
		accumulator = static_cast<long double>(digits);
	long double value = scale_by_ten(accumulator, exponent);
	return negative ? -value : value;
}

long long Detail::read_long_long(std::string_view text, int base)
{
	return read_integer<long long>(text, base);
}

namespace {

template<typename T>
void read_floating_into(const TextConverter& conv, T& target)
{
	target = static_cast<T>(Detail::read_floating(conv.get()));
}

} // namespace

template<typename T>
T parse_integer(const std::string& text, const FormatSpec& spec)
{
	return read_integer<T>(text, spec.base);
}

template signed char parse_integer<signed char>(const std::string &, const FormatSpec &);
template unsigned char parse_integer<unsigned char>(const std::string &, const FormatSpec &);
template short parse_integer<short>(const std::string &, const FormatSpec &);
template unsigned short parse_integer<unsigned short>(const std::string &, const FormatSpec &);
template int parse_integer<int>(const std::string &, const FormatSpec &);
template unsigned parse_integer<unsigned>(const std::string &, const FormatSpec &);
template long parse_integer<long>(const std::string &, const FormatSpec &);
template unsigned long parse_integer<unsigned long>(const std::string &, const FormatSpec &);
template long long parse_integer<long long>(const std::string &, const FormatSpec &);
template unsigned long long parse_integer<unsigned long long>(const std::string &, const FormatSpec &);

void operator>>(const TextConverter& conv, std::string& target)
{
	const std::string& text = conv.get();
	if(conv.spec.type == FormatSpec::NUMERIC)
		throw format_mismatch("string conversion with numeric format");
	target = text;
}

void operator>>(const TextConverter& conv, bool& target)
{
	static constexpr std::array<std::string_view, 4> true_words = {"1", "true", "yes", "on"};
	static constexpr std::array<std::string_view, 4> false_words = {"0", "false", "no", "off"};

	const std::string& text = conv.get();
	for(std::string_view word: true_words)
		if(text == word)
		{
			target = true;
			return;
		}
	for(std::string_view word: false_words)
		if(text == word)
		{
			target = false;
			return;
		}
	fail("conversion of '%s' to boolean", text);
}

void operator>>(const TextConverter& conv, char& target)
{
	const std::string& text = conv.get();
	if(conv.spec.type == FormatSpec::NUMERIC)
		target = parse_integer<signed char>(text, conv.spec);
	else if(text.size() == 1)
		target = text[0];
	else
		fail("conversion of '%s' to character", text);
}


void operator>>(const TextConverter& conv, float& target) { read_floating_into(conv, target); }
void operator>>(const TextConverter& conv, double& target) { read_floating_into(conv, target); }
void operator>>(const TextConverter& conv, long double& target) { read_floating_into(conv, target); }

} // namespace Vyn
