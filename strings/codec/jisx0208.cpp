// JIS X 0208: a direct 94 x 94 table for decoding, binary search over sorted pairs for encoding.
#include "strings/codec/jisx0208.h"

#include <algorithm>
#include "strings/codec/detail/jisx0208_table.h"

namespace Vyn {
namespace StringCodec {

namespace {

constexpr unsigned char PART_OFFSET = 0x20;

bool is_kuten_byte(unsigned char byte)
{
	return byte >= 0x21 && byte <= 0x7E;
}

} // namespace

CodePoint kuten_to_unicode(const KuTen& kt)
{
	// Checked before indexing, so a zero or out-of-range part never reads outside the 94 x 94
	// table.
	if(kt.ku < 1 || kt.ku > 94 || kt.ten < 1 || kt.ten > 94)
		return NO_CHARACTER;
	// The table is row-major. For example, ku 16 ten 1 is index 15 * 94 + 0 = 1410.
	return JISX0208_TO_UNICODE[(kt.ku - 1) * 94 + (kt.ten - 1)];
}

KuTen unicode_to_kuten(CodePoint cp)
{
	// Code points above 0xFFFF are refused without searching.
	if(cp > 0xFFFF)
		return KuTen();

	const JisX0208Pair* end = UNICODE_TO_JISX0208 + JISX0208_PAIR_COUNT;
	// lower_bound needs UNICODE_TO_JISX0208 sorted by code_point. A missing code point gives
	// either end or a different entry.
	const JisX0208Pair* pair = std::lower_bound(UNICODE_TO_JISX0208, end, cp,
		[](const JisX0208Pair& p, CodePoint c){ return p.code_point < c; });
	if(pair == end || pair->code_point != cp)
		return KuTen();

	KuTen kt;
	// The kuten field packs ku in the high byte and ten in the low byte. For example, 0x1001 is ku
	// 16 ten 1.
	kt.ku = pair->kuten >> 8;
	kt.ten = pair->kuten & 0xFF;
	return kt;
}


template<>
void JisX0208::Encoder::encode_char(CodePoint cp, std::string& out)
{
	KuTen kt = unicode_to_kuten(cp);
	if(!kt)
		return error(cp, out, "JIS X 0208");
	out += static_cast<char>(kt.ku + PART_OFFSET);
	out += static_cast<char>(kt.ten + PART_OFFSET);
}

template<>
void JisX0208::Encoder::transliterate(CodePoint, std::string& out)
{
	// Two bytes, so the output keeps to whole characters.
	out += "\x21\x29";
}


template<>
CodePoint JisX0208::Decoder::decode_char(const std::string& bytes, std::string::const_iterator& it)
{
	if(it == bytes.end())
		return NO_CHARACTER;
	// A lone last byte is reported as an error covering just that byte.
	if(bytes.end() - it < 2)
		return error(it, it, it + 1, "incomplete JIS X 0208 character");

	unsigned char first = it[0];
	unsigned char second = it[1];
	if(!is_kuten_byte(first) || !is_kuten_byte(second))
		return error(it, it, it + 2, "invalid JIS X 0208 ku-ten");

	KuTen kt;
	kt.ku = first - PART_OFFSET;
	kt.ten = second - PART_OFFSET;
	CodePoint cp = kuten_to_unicode(kt);
	// An unassigned cell gives 0 and is reported as undefined. The iterator advances only on
	// success.
	if(!cp)
		return error(it, it, it + 2, "undefined JIS X 0208 character");
	it += 2;
	return cp;
}

} // namespace StringCodec
} // namespace Vyn
