/*
 * Tests Input: reading byte by byte with peek, line counting, turning on zlib decompression in the
 * middle of a stream, bulk reads across 4096-byte blocks, and the block view with advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <zlib.h>

#include "datafile/input.h"
#include "io/memory.h"

using Vyn::DataFile::Input;

namespace {

std::string deflated(const std::string& text)
{
	// Compresses at level 9 into a buffer of the bound size and then shrinks it to the size
	// compress2 reports; the result code is not checked.
	uLongf size = compressBound(text.size());
	std::string out(size, '\0');
	compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()), text.size(), 9);
	out.resize(size);
	return out;
}

std::string rest_of(Input& input)
{
	std::string out;
	for(int c; (c = input.get())>=0; )
		out += static_cast<char>(c);
	return out;
}

} // namespace

TEST(InputTest, BytesLinesAndEnd)
{
	const std::string text = "a\r\n\xFF\n";
	Vyn::IO::Memory stream(text.data(), text.size());
	Input input(stream);
	EXPECT_TRUE(input);
	EXPECT_EQ(input.peek(), 'a');
	// peek does not consume, so repeating it gives the same byte.
	EXPECT_EQ(input.peek(), 'a');
	EXPECT_EQ(input.get(), 'a');
	EXPECT_EQ(input.get(), '\r');
	// The line number grows only when '\n' is taken by get; neither '\r' nor a peek counts.
	EXPECT_EQ(input.get_line_number(), 1u);
	EXPECT_EQ(input.peek(), '\n');
	EXPECT_EQ(input.get_line_number(), 1u);
	EXPECT_EQ(input.get(), '\n');
	EXPECT_EQ(input.get_line_number(), 2u);
	// Bytes come back unsigned, so 0xFF is 255 and not -1, the end marker.
	EXPECT_EQ(input.get(), 0xFF);
	EXPECT_EQ(input.get(), '\n');
	EXPECT_EQ(input.peek(), -1);
	EXPECT_EQ(input.get(), -1);
	EXPECT_FALSE(input);
	EXPECT_EQ(input.get_line_number(), 3u);
}

TEST(InputTest, DecompressionStartsAfterAPeekedByte)
{
	const std::string peeked = "x;!"+deflated("inflated");
	Vyn::IO::Memory peeked_stream(peeked.data(), peeked.size());
	Input after_peek(peeked_stream);
	EXPECT_EQ(after_peek.get(), 'x');
	EXPECT_EQ(after_peek.get(), ';');
	EXPECT_EQ(after_peek.peek(), '!');
	// The peeked '!' is already buffered, so it is returned before the inflated text, and
	// decompression starts at the byte after it.
	after_peek.set_decompress();
	EXPECT_EQ(rest_of(after_peek), "!inflated");
	EXPECT_FALSE(after_peek);

	const std::string direct = "x;"+deflated("inflated");
	Vyn::IO::Memory direct_stream(direct.data(), direct.size());
	Input without_peek(direct_stream);
	without_peek.get();
	without_peek.get();
	without_peek.set_decompress();
	// Without a peek, decompression starts right after the two bytes taken.
	EXPECT_EQ(rest_of(without_peek), "inflated");
}

TEST(InputTest, ReadCrossesBlocksAndStopsAtTheEnd)
{
	std::string text(5000, 'x');
	text[10] = '\n';
	text[4500] = '\n';
	Vyn::IO::Memory stream(text.data(), text.size());
	Input input(stream);
	EXPECT_EQ(input.get(), 'x');
	EXPECT_EQ(input.peek(), 'x');

	char within[10];
	// The read starts with the peeked byte: it returns text[1..10], which includes the '\n' at
	// index 10, so the line becomes 2.
	EXPECT_EQ(input.read(within, sizeof(within)), 10u);
	EXPECT_EQ(std::string(within, 10), text.substr(1, 10));
	EXPECT_EQ(input.get_line_number(), 2u);

	std::string out(4988, '\0');
	// This read crosses the 4096-byte block boundary and takes indexes 11 to 4998, including the
	// '\n' at 4500.
	EXPECT_EQ(input.read(out.data(), out.size()), 4988u);
	EXPECT_EQ(out, text.substr(11, 4988));
	EXPECT_EQ(input.get_line_number(), 3u);

	char rest[4];
	// 1+10+4988 = 4999 bytes are gone, so only one of the 5000 is left, and the next read returns
	// 0.
	EXPECT_EQ(input.read(rest, sizeof(rest)), 1u);
	EXPECT_EQ(rest[0], 'x');
	EXPECT_EQ(input.read(rest, sizeof(rest)), 0u);
	EXPECT_FALSE(input);
}

TEST(InputTest, BlockViewAdvancesAndCountsLines)
{
	std::string text(5000, 'y');
	text[1] = '\n';
	text[3] = '\n';
	Vyn::IO::Memory stream(text.data(), text.size());
	Input input(stream);
	// The first block holds 4096 of the 5000 bytes.
	EXPECT_EQ(input.block().size(), 4096u);
	// Advancing 2 passes the '\n' at index 1 and counts it.
	input.advance(2);
	EXPECT_EQ(input.get_line_number(), 2u);
	EXPECT_EQ(input.block().substr(0, 2), "y\n");
	input.advance(4094);
	EXPECT_EQ(input.get_line_number(), 3u);
	EXPECT_EQ(input.block().size(), 904u);
	input.advance(904);
	EXPECT_TRUE(input.block().empty());
	EXPECT_EQ(input.get(), -1);
}

TEST(InputTest, AdvanceDropsAPeekBeforeDecompression)
{
	const std::string text = "x;"+deflated("inflated");
	Vyn::IO::Memory stream(text.data(), text.size());
	Input input(stream);
	EXPECT_EQ(input.peek(), 'x');
	// advance(2) takes the peeked 'x' and the ';', so decompression starts exactly at the
	// compressed data.
	input.advance(2);
	input.set_decompress();
	EXPECT_EQ(rest_of(input), "inflated");
}
