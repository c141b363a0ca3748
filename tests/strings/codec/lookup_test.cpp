/*
 * Tests the codec lookup functions: create_codec builds a codec from a name with an optional
 * ':mode' suffix and returns an owning pointer, and detect_codec picks a codec from sample bytes.
 * Names are accepted in several spellings and aliases and resolve to one canonical get_name;
 * unknown names and bad suffixes throw std::invalid_argument with fixed messages.
 */
#include "strings/codec/lookup.h"

#include <memory>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "strings/codec/except.h"
#include "strings/codec/utf8.h"

using namespace Vyn::StringCodec;
using testing::ThrowsMessage;

namespace {

std::string created_name(const std::string& name)
{
	std::unique_ptr<Codec> codec(create_codec(name));
	return codec->get_name();
}

TEST(LookupTest, CreateCodecByName)
{
	struct Case { const char* name; const char* codec; };
	// Differences in case, '-', '_' and spaces, and aliases such as Latin-1, latin9 and CP1252,
	// all resolve to the canonical name.
	const Case cases[] = {
		{ "UTF-8", "UTF-8" }, { "utf_8", "UTF-8" }, { "Utf 8", "UTF-8" },
		{ "ascii", "ASCII" }, { "ISO-2022-JP", "ISO-2022-JP" }, { "ISO-646-FI", "ISO-646-FI" },
		{ "ISO-8859-1", "ISO-8859-1" }, { "Latin-1", "ISO-8859-1" },
		{ "ISO-8859-15", "ISO-8859-15" }, { "latin9", "ISO-8859-15" },
		{ "JIS X 0201", "JIS X 0201" }, { "JIS X 0208", "JIS X 0208" },
		{ "UTF-16", "UTF-16" }, { "UTF-16-BE", "UTF-16-BE" }, { "utf16le", "UTF-16-LE" },
		{ "Windows-1252", "Windows-1252" }, { "CP1252", "Windows-1252" },
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(created_name(c.name), c.codec);
	}
}

// The mode shows in how U+D800 is encoded.
std::string encode_surrogate(const std::string& name)
{
	std::unique_ptr<Codec> codec(create_codec(name));
	// Every name tried here must produce a Utf8 codec; EXPECT_NE lets the helper still return a
	// result if not.
	EXPECT_NE(dynamic_cast<Utf8*>(codec.get()), nullptr);
	std::unique_ptr<Codec::Encoder> encoder(codec->create_encoder());
	try
	{
		return encoder->encode(CodePointString{ 0xD800 });
	}
	catch(const invalid_character&)
	{
		return "thrown";
	}
}

TEST(LookupTest, ErrorModes)
{
	EXPECT_EQ(encode_surrogate("UTF-8"), "thrown");
	EXPECT_EQ(encode_surrogate("utf8:throw"), "thrown");
	EXPECT_EQ(encode_surrogate("utf8:ignore"), "");
	// Transliteration replaces the surrogate with U+FFFD, whose UTF-8 form is EF BF BD.
	EXPECT_EQ(encode_surrogate("utf8:trans"), "\xEF\xBF\xBD");
	EXPECT_EQ(encode_surrogate("utf8:transliterate"), "\xEF\xBF\xBD");

	std::unique_ptr<Codec> latin1(create_codec("latin1:ignore"));
	std::unique_ptr<Codec::Encoder> encoder(latin1->create_encoder());
	EXPECT_EQ(encoder->encode(CodePointString{ 'a', 0x20AC }), "a");
}

TEST(LookupTest, BadNames)
{
	// Suffixes are case-sensitive and must be a whole mode word; a bad suffix is reported even
	// when the codec name is unknown.
	for(const char* name: { "utf8:Ignore", "utf8:", "utf8: ignore", "utf8:ignore:", "ebcdic:bad" })
	{
		SCOPED_TRACE(name);
		// create_codec returns a raw owning pointer, so the result is deleted in case no exception
		// comes.
		EXPECT_THAT([&]{ delete create_codec(name); }, ThrowsMessage<std::invalid_argument>("invalid error mode"));
	}
	for(const char* name: { "ebcdic", "", "utf-8-x", "-" })
	{
		SCOPED_TRACE(name);
		EXPECT_THAT([&]{ delete create_codec(name); }, ThrowsMessage<std::invalid_argument>("unknown string codec"));
	}
}

TEST(LookupTest, DetectCodec)
{
	struct Case { const char* name; std::string bytes; const char* codec; };
	// A lone lead byte at the end counts as UTF-8, stray continuations or a broken sequence fall
	// back to ISO-8859-1, and a C1 byte outside a UTF-8 sequence selects Windows-1252.
	const Case cases[] = {
		{ "empty", "", "ASCII" },
		{ "plain", "plain text\n", "ASCII" },
		{ "UTF-8", "caf\xC3\xA9", "UTF-8" },
		{ "open sequence at end", "\xE9", "UTF-8" },
		{ "Latin-1", "\xE9" "A", "ISO-8859-1" },
		{ "stray continuation", "\xA9", "ISO-8859-1" },
		{ "lead in sequence", "\xC3\xC3\xA9", "ISO-8859-1" },
		{ "C1 byte", "\x93\xE9", "Windows-1252" },
		{ "C1 byte in UTF-8 sequence", "\xC2\x93", "UTF-8" },
	};
	for(const Case& c: cases)
	{
		SCOPED_TRACE(c.name);
		std::unique_ptr<Codec> codec(detect_codec(c.bytes));
		EXPECT_STREQ(codec->get_name(), c.codec);
	}

	std::unique_ptr<Codec> detected(detect_codec("\xE9"));
	std::unique_ptr<Codec::Decoder> decoder(detected->create_decoder());
	// Detection accepts the cut sequence, but decoding the same byte with the detected codec
	// throws.
	EXPECT_THROW(decoder->decode("\xE9"), invalid_sequence);
}

} // namespace
