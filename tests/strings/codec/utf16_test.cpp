/*
 * Tests the UTF-16 codec with automatic, big and little byte order. With ENDIAN_AUTO the decoder
 * takes a leading FF FE or FE FF as a byte order mark, consumes it and keeps that order even after
 * reset, and reads big-endian when there is no mark; with a fixed order a mark is an ordinary
 * character. The encoder created by the codec writes the mark once, before its first output, and
 * each error mode is checked against odd bytes, broken surrogate pairs and unencodable code
 * points.
 */
#include "strings/codec/utf16.h"

#include <memory>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "strings/codec/except.h"

using namespace Vyn::StringCodec;
using namespace std::string_literals;
using testing::ThrowsMessage;

namespace {

// Decodes a whole byte string with a fresh decoder, so no byte order carries over between calls.
CodePointString decode(Utf16::Endian endian, ErrorMode em, const std::string& bytes)
{
	return Utf16::Decoder(em, endian).decode(bytes);
}

TEST(Utf16Test, ByteOrderDetection)
{
	struct Case { const char* name; std::string bytes; CodePointString expected; };
	// No mark means big-endian, so a later FE FF is the character U+FEFF.
	const Case cases[] = {
		{ "little mark", "\xFF\xFE" "A\0B\0"s, { 'A', 'B' } },
		{ "big mark", "\xFE\xFF\0A\0B"s, { 'A', 'B' } },
		{ "no mark is big", "\0A\xFE\xFF"s, { 'A', 0xFEFF } },
		{ "mark alone", "\xFF\xFE", { } },
		{ "pair", "\xD8\x3D\xDE\x00"s, { 0x1F600 } },
		{ "little pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, { 0x1F600 } },
		{ "non-characters pass", "\xFF\xFF\xFF\xFE", { 0xFFFF, 0xFFFE } },
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(decode(Utf16::ENDIAN_AUTO, ERRORS_THROW, c.bytes), c.expected);
	}
}

TEST(Utf16Test, SettledByteOrderIsKept)
{
	Utf16::Decoder decoder(ERRORS_THROW, Utf16::ENDIAN_AUTO);
	EXPECT_EQ(decoder.decode("\xFF\xFE" "A\0"s), CodePointString{ 'A' });
	decoder.reset();
	// reset keeps the little-endian order found in the first call, so FE FF now reads as U+FFFE.
	EXPECT_EQ(decoder.decode("B\0\xFE\xFF"s), (CodePointString{ 'B', 0xFFFE }));
}

TEST(Utf16Test, FixedByteOrderReadsMarkAsCharacter)
{
	EXPECT_EQ(decode(Utf16::ENDIAN_LITTLE, ERRORS_THROW, "\xFF\xFE" "A\0"s),
		(CodePointString{ 0xFEFF, 'A' }));
	// The Utf16E template fixes the byte order as a type parameter.
	EXPECT_EQ(Utf16E<Utf16::ENDIAN_LITTLE>::Decoder().decode("\xFE\xFF" "A\0"s),
		(CodePointString{ 0xFFFE, 'A' }));
	EXPECT_EQ(decode(Utf16::ENDIAN_BIG, ERRORS_THROW, "\xFE\xFF"), CodePointString{ 0xFEFF });
}

TEST(Utf16Test, BadUnits)
{
	struct Case
	{
		const char* name;
		std::string bytes;
		std::string message;
		CodePointString ignored;
		CodePointString replaced;
	};
	// A broken unit is dropped when ignoring and becomes one U+FFFD when transliterating, and
	// decoding goes on; a high surrogate followed by an odd byte gives two replacements.
	const Case cases[] = {
		{ "odd byte", "\0A\0"s, "00 (incomplete UTF-16 character)", { 'A' }, { 'A', 0xFFFD } },
		{ "odd byte after mark", "\xFE\xFF\x41", "FE FF 41 (incomplete UTF-16 character)", { }, { 0xFFFD } },
		{ "high then other", "\xD8\x3D\0A"s, "D8 3D (incomplete UTF-16 surrogate pair)",
			{ 'A' }, { 0xFFFD, 'A' } },
		{ "high at end", "\xD8\x3D", "D8 3D (incomplete UTF-16 surrogate pair)", { }, { 0xFFFD } },
		{ "high then odd byte", "\xD8\x3D\xDE", "D8 3D (incomplete UTF-16 surrogate pair)",
			{ }, { 0xFFFD, 0xFFFD } },
		{ "high after mark", "\xFE\xFF\xD8\x3D\0A"s,
			"FE FF D8 3D (incomplete UTF-16 surrogate pair)", { 'A' }, { 0xFFFD, 'A' } },
		{ "stray trail", "\xDE\x00\0A"s, "DE 00 (stray UTF-16 trail surrogate)",
			{ 'A' }, { 0xFFFD, 'A' } },
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_THAT([&]{ decode(Utf16::ENDIAN_AUTO, ERRORS_THROW, c.bytes); },
			ThrowsMessage<invalid_sequence>(c.message));
		EXPECT_EQ(decode(Utf16::ENDIAN_AUTO, ERRORS_IGNORE, c.bytes), c.ignored);
		EXPECT_EQ(decode(Utf16::ENDIAN_AUTO, ERRORS_TRANSLITERATE, c.bytes), c.replaced);
	}
}

TEST(Utf16Test, ThrowLeavesIteratorAtBadUnit)
{
	const std::string bytes("\xFE\xFF\xDC\x00", 4);
	Utf16::Decoder decoder(ERRORS_THROW, Utf16::ENDIAN_AUTO);
	auto it = bytes.cbegin();
	EXPECT_THAT([&]{ decoder.decode_char(bytes, it); },
		ThrowsMessage<invalid_sequence>("DC 00 (stray UTF-16 trail surrogate)"));
	// The mark has been consumed, so the throw leaves the iterator at offset 2, where the stray
	// trail begins.
	EXPECT_EQ(it - bytes.cbegin(), 2);
}

TEST(Utf16Test, IgnoredHighBeforeOddByteStopsAfterHighUnit)
{
	const std::string bytes("\xD8\x3D\xDE", 3);
	Utf16::Decoder decoder(ERRORS_IGNORE, Utf16::ENDIAN_BIG);
	auto it = bytes.cbegin();
	// The first call consumes only the two bytes of the high unit and the second the odd byte,
	// each yielding nothing.
	EXPECT_EQ(decoder.decode_char(bytes, it), NO_CHARACTER);
	EXPECT_EQ(it - bytes.cbegin(), 2);
	EXPECT_EQ(decoder.decode_char(bytes, it), NO_CHARACTER);
	EXPECT_EQ(it, bytes.cend());
}

TEST(Utf16Test, EncoderWritesOneMarkInItsOrder)
{
	Utf16 little(ERRORS_THROW, Utf16::ENDIAN_LITTLE);
	std::unique_ptr<Codec::Encoder> encoder(little.create_encoder());
	// U+1F600 − 0x10000 = 0xF600 splits into 0x3D and 0x200, giving D83D and DE00, written low
	// byte first after the mark FF FE.
	EXPECT_EQ(encoder->encode(CodePointString{ 0x1F600 }), "\xFF\xFE\x3D\xD8\x00\xDE"s);
	// The same encoder writes no second mark.
	EXPECT_EQ(encoder->encode(CodePointString{ 'A' }), "A\0"s);

	Utf16 automatic(ERRORS_THROW, Utf16::ENDIAN_AUTO);
	encoder.reset(automatic.create_encoder());
	// ENDIAN_AUTO encodes big-endian with FE FF; U+10FFFD − 0x10000 = 0xFFFFD gives 0xD800 + 0x3FF
	// = DBFF and 0xDC00 + 0x3FD = DFFD.
	EXPECT_EQ(encoder->encode(CodePointString{ 'A', 0x10FFFD }), "\xFE\xFF\0A\xDB\xFF\xDF\xFD"s);
}

TEST(Utf16Test, UnencodableCodePoints)
{
	Utf16::Encoder replacer(ERRORS_TRANSLITERATE, Utf16::ENDIAN_LITTLE);
	// A lone surrogate and U+FFFF, which the decoder passes, both become U+FFFD.
	EXPECT_EQ(replacer.encode(CodePointString{ 0xD800, 'A', 0xFFFF }), "\xFD\xFF\xFF\xFE" "A\0\xFD\xFF"s);

	Utf16::Encoder ignorer(ERRORS_IGNORE, Utf16::ENDIAN_BIG);
	// Code points above U+10FFFF are dropped.
	EXPECT_EQ(ignorer.encode(CodePointString{ 0x110000 }), "");

	Utf16::Encoder thrower(ERRORS_THROW, Utf16::ENDIAN_BIG);
	EXPECT_THAT([&]{ thrower.encode(CodePointString{ 0xDFFF }); }, ThrowsMessage<invalid_character>("U+DFFF (UTF-16)"));
}

TEST(Utf16Test, NamesAndDetection)
{
	EXPECT_STREQ(Utf16(ERRORS_DEFAULT, Utf16::ENDIAN_AUTO).get_name(), "UTF-16");
	EXPECT_STREQ(Utf16(ERRORS_DEFAULT, Utf16::ENDIAN_BIG).get_name(), "UTF-16-BE");
	EXPECT_STREQ(Utf16(ERRORS_DEFAULT, Utf16::ENDIAN_LITTLE).get_name(), "UTF-16-LE");
	EXPECT_STREQ(Utf16E<Utf16::ENDIAN_LITTLE>().get_name(), "UTF-16-LE");

	Utf16 automatic(ERRORS_THROW, Utf16::ENDIAN_AUTO);
	// A mark with nothing after it is not detected as UTF-16, nor is a lone high surrogate.
	EXPECT_FALSE(automatic.detect("\xFF\xFE"));
	EXPECT_TRUE(automatic.detect("\xFF\xFE\x3D\xD8\x00\xDE"s));
	EXPECT_FALSE(automatic.detect("\xD8\x3D"));
}

} // namespace
