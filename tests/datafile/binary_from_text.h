// Test helper: the binary form of a text data file, to load the same statements in both syntaxes.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "binary_writer.h"
#include "datafile/parser.h"
#include "datafile/statement.h"
#include "io/memory.h"

namespace DataFileTest {

/* "__bin" and then the text's statements, every keyword and signature defined
once before them. Takes i, f (written in single precision), s and b arguments;
throws std::invalid_argument for a symbol. */
class BinaryFromText
{
private:
	std::map<std::string, int> codes;  // keyword and signature, a space between
	BinaryWriter definitions;
	BinaryWriter statements;

public:
	explicit BinaryFromText(const std::string& text)
	{
		Vyn::IO::Memory stream(text.data(), text.size());
		Vyn::DataFile::Parser parser(stream, "text");
		while(parser)
		{
			const Vyn::DataFile::Statement statement = parser.parse();
			if(statement.valid)
				write(statement);
		}
	}

	std::string bytes() const { return "__bin;\n"+definitions.bytes+statements.bytes; }

private:
	void write(const Vyn::DataFile::Statement& statement)
	{
		const std::string signature = statement.get_signature();
		const auto [entry, added] = codes.emplace(statement.keyword+" "+signature, static_cast<int>(codes.size())+1);
		if(added)
			definitions.keyword(entry->second, statement.keyword, signature);

		statements.integer(entry->second);
		for(const Vyn::DataFile::Value& value: statement.args)
			switch(value.signature)
			{
			case 'i': statements.integer(value.data.value<long long>()); break;
			case 'f': statements.single(static_cast<float>(value.data.value<double>())); break;
			case 's': statements.string(value.data.value<std::string>()); break;
			case 'b': statements.raw(std::string(1, value.data.value<bool>() ? 1 : 0)); break;
			default: throw std::invalid_argument("BinaryFromText: symbol argument");
			}
		statements.integer(static_cast<long long>(statement.sub.size()));
		for(const Vyn::DataFile::Statement& sub: statement.sub)
			write(sub);
	}
};

inline std::string binary_from_text(const std::string& text)
{
	return BinaryFromText(text).bytes();
}

} // namespace DataFileTest
