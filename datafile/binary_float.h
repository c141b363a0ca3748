// Floating-point numbers of any width from 8 to 64 bits, split into parts and packed again.
#pragma once

#include <cstdint>

namespace Vyn::DataFile {

/* An IEEE 754 style number in the layout of a given width: sign, biased
exponent and mantissa with an implicit leading one.  Denormals read as zero and
NaNs as infinities of their sign. */
class BinaryFloat
{
public:
	// The field widths of one layout; meaningful for widths 8 to 64.
	struct Info
	{
		int exponent_bits;
		int mantissa_bits;

		explicit Info(unsigned bits);
	};

	bool sign;
	bool infinity;
	int exponent;            // unbiased
	std::uint64_t mantissa;  // leading one at bit 63; 0 for zero, denormals and infinities

	// Splits the low bits of the word; any set bit above the mantissa and exponent is the sign.
	BinaryFloat(std::uint64_t bits, const Info& layout);

	// The number packed into the layout, the significand rounded half up.
	std::uint64_t compose(const Info& layout) const;
};

} // namespace Vyn::DataFile
