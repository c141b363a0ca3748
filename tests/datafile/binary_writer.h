// Test helper: builds binary data-file bytes statement by statement.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

namespace DataFileTest {

class BinaryWriter
{
public:
	std::string bytes;

	// A signed integer in the fewest seven-bit groups, most significant first.
	BinaryWriter& integer(long long value)
	{
		int groups = 1;
		while(groups<9 && (value>>(groups*7-1))!=0 && (value>>(groups*7-1))!=-1)
			++groups;
		for(int i = groups-1; i>=0; --i)
		{
			const unsigned char part = static_cast<unsigned char>((value>>(i*7))&0x7F);
			bytes += static_cast<char>(i ? part|0x80 : part);
		}
		return *this;
	}

	BinaryWriter& string(const std::string& text)
	{
		integer(static_cast<long long>(text.size()));
		bytes += text;
		return *this;
	}

	BinaryWriter& raw(const std::string& data)
	{
		bytes += data;
		return *this;
	}

	// A single-precision float, most significant byte first.
	BinaryWriter& single(float value)
	{
		const std::uint32_t word = std::bit_cast<std::uint32_t>(value);
		for(int shift = 24; shift>=0; shift -= 8)
			bytes += static_cast<char>(word>>shift);
		return *this;
	}

	// "__kwd" code keyword signature, without sub-statements.
	BinaryWriter& keyword(int code, const std::string& name, const std::string& signature)
	{
		return integer(-1).integer(code).string(name).string(signature).integer(0);
	}

	// "__str" id text, without sub-statements.
	BinaryWriter& table_string(int id, const std::string& text)
	{
		return integer(-2).integer(id).string(text).integer(0);
	}
};

} // namespace DataFileTest
