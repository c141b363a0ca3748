/*
 * Tests the stateful ISO-2022-JP codec, which moves between ASCII, JIS X 0201 Roman and JIS X 0208
 * through escape designations (ESC ( B, ESC ( J, ESC $ B, and ESC $ @ when decoding). The encoder
 * writes a designation only when the next character needs a different set and returns to ASCII at
 * the end of each encode. The decoder keeps its current set between calls until reset or
 * switch_mode, and passes escapes it does not recognise through as characters. Errors inside a set
 * come from the sub-decoders, which throw whatever mode the codec has.
 */
#include "strings/codec/iso2022jp.h"

#include <memory>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "strings/codec/except.h"

using namespace Vyn::StringCodec;
using testing::ThrowsMessage;

namespace {

TEST(Iso2022JpTest, EncoderSwitchesOnlyWhenNeeded)
{
	struct Case { const char* name; CodePointString cps; std::string bytes; };
	// 'b' after the yen sign stays in Roman because both sets share it, while '\\' and '~' differ
	// between them and force a return to ASCII.
	const Case cases[] = {
		{ "kana between ASCII", { 'A', 0x3042, 'B' }, "A\x1B$B\x24\x22\x1B(BB" },
		{ "yen alone", { 0xA5 }, "\x1B(J\x5C\x1B(B" },
		{ "Roman shares ASCII", { 'a', 0xA5, 'b' }, "a\x1B(J\x5C" "b\x1B(B" },
		{ "backslash leaves Roman", { 0x203E, '\\', '~' }, "\x1B(J\x7E\x1B(B\\~" },
		{ "kanji run", { 0x3042, 0x4E9C, 0xA5 }, "\x1B$B\x24\x22\x30\x21\x1B(J\x5C\x1B(B" },
		{ "empty", { }, "" },
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(Iso2022Jp::Encoder(ERRORS_THROW).encode(c.cps), c.bytes);
	}
}

TEST(Iso2022JpTest, EncoderErrorsAndReplacement)
{
	EXPECT_THAT([]{ Iso2022Jp::Encoder(ERRORS_THROW).encode(CodePointString{ 0xFF71 }); },
		ThrowsMessage<invalid_character>("U+FF71 (ISO-2022-JP)"));
	// The '?' for U+1F600 is an ASCII character, so the encoder leaves JIS X 0208 before it and
	// designates it again afterwards.
	EXPECT_EQ(Iso2022Jp::Encoder(ERRORS_TRANSLITERATE).encode(CodePointString{ 0x3042, 0x1F600, 0x3042 }),
		"\x1B$B\x24\x22\x1B(B?\x1B$B\x24\x22\x1B(B");
	// A dropped character still ends with the return to ASCII.
	EXPECT_EQ(Iso2022Jp::Encoder(ERRORS_IGNORE).encode(CodePointString{ 0x3042, 0x1F600 }), "\x1B$B\x24\x22\x1B(B");
}

TEST(Iso2022JpTest, EncoderModeControl)
{
	Iso2022Jp::Encoder encoder(ERRORS_THROW);
	std::string out;
	// switch_mode writes the designation even at the start, before anything else is encoded.
	encoder.switch_mode(Iso2022Jp::MODE_ASCII, out);
	EXPECT_EQ(out, "\x1B(B");

	encoder.encode_char(0x3042, out);
	// reset forgets the JIS X 0208 state without writing anything, so sync adds no bytes and 'A'
	// follows the kanji bytes directly.
	encoder.reset();
	encoder.sync(out);
	encoder.encode_char('A', out);
	EXPECT_EQ(out, "\x1B(B\x1B$B\x24\x22" "A");

	// Mode 3 is not a valid Mode, which switch_mode refuses with std::invalid_argument.
	EXPECT_THAT([&]{ encoder.switch_mode(static_cast<Iso2022Jp::Mode>(3), out); },
		ThrowsMessage<std::invalid_argument>("Iso2022Jp::Encoder::switch_mode"));
}

TEST(Iso2022JpTest, Decoding)
{
	struct Case { const char* name; std::string bytes; CodePointString cps; };
	// Only ESC plus exactly two known bytes forms a designation; other escapes come out as plain
	// characters, a designation at the end yields nothing, and of several in a row only the last
	// applies.
	const Case cases[] = {
		{ "kana", "\x1B$B\x24\x22\x1B(B", { 0x3042 } },
		{ "old kanji designation", "\x1B$@\x30\x21", { 0x4E9C } },
		{ "Roman", "\x1B(J\x5C\x7E" "a", { 0xA5, 0x203E, 'a' } },
		{ "unknown final byte", "\x1BX", { 0x1B, 'X' } },
		{ "ESC at end", "a\x1B", { 'a', 0x1B } },
		{ "cut designation", "\x1B$", { 0x1B, '$' } },
		{ "longer sequence", "\x1B$(D", { 0x1B, '$', '(', 'D' } },
		{ "designation at end", "a\x1B(B", { 'a' } },
		{ "designations in a row", "\x1B$B\x1B(J\x1B(B\\", { '\\' } },
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(Iso2022Jp::Decoder(ERRORS_THROW).decode(c.bytes), c.cps);
	}
}

TEST(Iso2022JpTest, DesignationNeedsExactlyTwoBytes)
{
	// A NUL between ESC and '$' breaks the designation, so all four bytes decode as characters.
	EXPECT_EQ(Iso2022Jp::Decoder(ERRORS_THROW).decode(std::string("\x1B\0$B", 4)),
		(CodePointString{ 0x1B, 0, '$', 'B' }));
}

TEST(Iso2022JpTest, SubDecodersThrowInEveryMode)
{
	// The decoder's error mode does not reach the sub-decoders: invalid bytes throw even when
	// ignoring or transliterating.
	for(ErrorMode em: { ERRORS_THROW, ERRORS_IGNORE, ERRORS_TRANSLITERATE })
	{
		SCOPED_TRACE(em);
		EXPECT_THAT([&]{ Iso2022Jp::Decoder(em).decode("a\x80"); },
			ThrowsMessage<invalid_sequence>("80 (undefined ASCII character)"));
		EXPECT_THAT([&]{ Iso2022Jp::Decoder(em).decode("\x1B$B\x24"); },
			ThrowsMessage<invalid_sequence>("24 (incomplete JIS X 0208 character)"));
	}
	// detect lets the same exception out instead of returning false.
	EXPECT_THROW(Iso2022Jp(ERRORS_THROW).detect("\x1B(J\x80"), invalid_sequence);
}

TEST(Iso2022JpTest, DecoderModeControl)
{
	Iso2022Jp::Decoder decoder(ERRORS_THROW);
	EXPECT_EQ(decoder.decode("\x1B$B\x24\x22"), CodePointString{ 0x3042 });
	decoder.reset();
	// After reset the decoder is back in ASCII, so the kanji bytes read as '$' and '"'.
	EXPECT_EQ(decoder.decode("\x24\x22"), (CodePointString{ '$', '"' }));

	decoder.switch_mode(Iso2022Jp::MODE_JISX0201);
	EXPECT_EQ(decoder.decode("\x5C"), CodePointString{ 0xA5 });

	decoder.switch_mode(static_cast<Iso2022Jp::Mode>(7));
	// With a mode that has no sub-decoder, decoding throws std::logic_error until a designation in
	// the input selects a known set again.
	EXPECT_THAT([&]{ decoder.decode("a"); }, ThrowsMessage<std::logic_error>("no sub-decoder"));
	EXPECT_EQ(decoder.decode("\x1B(Ba"), CodePointString{ 'a' });
}

TEST(Iso2022JpTest, RoundTrip)
{
	const CodePointString text{ 'H', 0x3053, 0x3093, 0xA5, '1', 0x6F22, 0x5B57, '\\', 0x203E, '~' };
	Iso2022Jp codec(ERRORS_THROW);
	std::unique_ptr<Codec::Encoder> encoder(codec.create_encoder());
	std::unique_ptr<Codec::Decoder> decoder(codec.create_decoder());
	// Kana, kanji, yen sign, overline, backslash and tilde must all come back unchanged through
	// encode and then decode.
	EXPECT_EQ(decoder->decode(encoder->encode(text)), text);
}

} // namespace
