// The JIS X 0208 (1990) tables.
#pragma once

namespace Vyn {
namespace StringCodec {

struct JisX0208Pair
{
	unsigned short code_point;
	unsigned short kuten;  // ku * 256 + ten
};

constexpr unsigned JISX0208_PAIR_COUNT = 6879;

// Indexed by (ku - 1) * 94 + (ten - 1); 0 for an unassigned cell.
extern const unsigned short JISX0208_TO_UNICODE[94 * 94];

// Every assigned cell, sorted by code point.
extern const JisX0208Pair UNICODE_TO_JISX0208[JISX0208_PAIR_COUNT];

} // namespace StringCodec
} // namespace Vyn
