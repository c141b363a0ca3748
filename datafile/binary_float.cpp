// Splitting and packing floating-point layouts of any width.
#include "datafile/binary_float.h"

#include <cmath>

namespace Vyn::DataFile {

// 4.3281 slightly exceeds 3/ln 2, so every power of two truncates to 3*log2(bits)-7.
BinaryFloat::Info::Info(unsigned bits):
	exponent_bits(static_cast<int>(std::log(static_cast<double>(bits))*4.3281-7)),
	mantissa_bits(static_cast<int>(bits)-exponent_bits-1)
{ }

BinaryFloat::BinaryFloat(std::uint64_t bits, const Info& layout)
{
	const int mbits = layout.mantissa_bits;
	const int sign_bit = layout.exponent_bits+mbits;
	const std::uint64_t emask = (std::uint64_t(1)<<layout.exponent_bits)-1;
	const std::uint64_t field = (bits>>mbits)&emask;

	sign = (bits>>sign_bit)!=0;
	infinity = (field==emask);
	// The bias is emask>>1: eight exponent bits give emask 255 and bias 127, so a stored 127 reads
	// as exponent 0.
	exponent = static_cast<int>(field)-static_cast<int>(emask>>1);
	if(field==0 || field==emask)
		mantissa = 0;
	else
	{
		const std::uint64_t one = std::uint64_t(1)<<mbits;
		// The implicit one goes just above the stored bits, and the significand is moved up so
		// that this one sits at bit 63; 23 mantissa bits shift by 40.
		mantissa = ((bits&(one-1))|one)<<(63-mbits);
	}
}

std::uint64_t BinaryFloat::compose(const Info& layout) const
{
	const int mbits = layout.mantissa_bits;
	const int sign_bit = layout.exponent_bits+mbits;
	const long long emask = (1LL<<layout.exponent_bits)-1;
	const std::uint64_t sign_word = std::uint64_t(sign)<<sign_bit;

	// Keeps one bit below the last stored bit, adds one and drops that bit, which rounds half up.
	const std::uint64_t rounded = ((mantissa>>(62-mbits))+1)>>1;
	long long biased = (emask>>1)+exponent;
	// A carry up to 2.0 raises the exponent; the masked low bits are then all zero.
	if((rounded>>mbits)>1)
		++biased;

	if(biased>=emask || infinity)
		return sign_word|(std::uint64_t(emask)<<mbits);
	if(mantissa==0 || biased<=0)
		return 0;
	const std::uint64_t low_mask = (std::uint64_t(1)<<mbits)-1;
	return sign_word|(std::uint64_t(biased)<<mbits)|(rounded&low_mask);
}

} // namespace Vyn::DataFile
