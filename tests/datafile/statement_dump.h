// Test helpers: statements read from text, and a compact printed form of them.
#pragma once

#include <string>
#include <vector>

#include "datafile/parser.h"
#include "datafile/statement.h"
#include "io/memory.h"

namespace DataFileTest {

// keyword(letter:value ...){sub;sub}, with "@line" when asked.
inline std::string dump(const Vyn::DataFile::Statement& st, bool lines = false)
{
	using Vyn::DataFile::Symbol;
	std::string out = st.keyword;
	if(lines)
		out.append("@").append(std::to_string(st.line));
	out += "(";
	for(std::size_t i = 0; i<st.args.size(); ++i)
	{
		const Vyn::DataFile::Value& v = st.args[i];
		out.append(i ? " " : "").append(1, v.signature).append(":");
		switch(v.signature)
		{
		case 'i': out += std::to_string(v.data.value<long long>()); break;
		case 'f': out += std::to_string(v.data.value<double>()); break;
		case 's': out.append("\"").append(v.data.value<std::string>()).append("\""); break;
		case 'b': out += v.data.value<bool>() ? "true" : "false"; break;
		case 'e': out += v.data.value<Symbol>().name; break;
		}
	}
	out += ")";
	if(!st.sub.empty())
	{
		out += "{";
		for(const auto& s: st.sub)
			out += dump(s, lines)+";";
		out += "}";
	}
	return out;
}

// Every statement up to the end of the input, each dumped and joined with "; ".
inline std::string parse_all(const std::string& text, bool lines = false, const std::string& source = "a.txt")
{
	Vyn::IO::Memory stream(text.data(), text.size());
	Vyn::DataFile::Parser parser(stream, source);
	std::string out;
	while(parser)
	{
		Vyn::DataFile::Statement st = parser.parse();
		if(st.valid)
			out += (out.empty() ? "" : "; ")+dump(st, lines);
	}
	return out;
}

// The message of the exception that parse_all throws, or "" when none.
inline std::string parse_error_text(const std::string& text)
{
	try
	{
		parse_all(text);
	}
	catch(const std::exception& e)
	{
		return e.what();
	}
	return std::string();
}

} // namespace DataFileTest
