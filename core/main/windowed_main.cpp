// Entry of a windowed build: a UTF-8 argument vector made from a UTF-16 command line.
#include "core/main/windowed_main.h"

#include <cstring>
#include "core/application.h"
#include "strings/codec/utf16.h"
#include "strings/codec/utf8.h"

namespace Vyn {

namespace {

bool is_blank(char16_t c)
{
	return c == u' ' || c == u'\t';
}

// The program argument: up to the closing quote or the first blank, backslashes literal.
std::u16string::size_type split_program(const std::u16string& line, std::u16string& program)
{
	std::u16string::size_type i = 0;
	if(!line.empty() && line[0] == u'"')
	{
		const std::u16string::size_type close = line.find(u'"', 1);
		program = line.substr(1, close == std::u16string::npos ? std::u16string::npos : close-1);
		return close == std::u16string::npos ? line.size() : close+1;
	}
	while(i < line.size() && !is_blank(line[i]))
		++i;
	program = line.substr(0, i);
	return i;
}

// One argument from i on; i ends at the blank or end of line after it.
std::u16string next_argument(const std::u16string& line, std::u16string::size_type& i)
{
	std::u16string argument;
	bool quoted = false;
	while(i < line.size() && (quoted || !is_blank(line[i])))
	{
		if(line[i] == u'\\')
		{
			const std::u16string::size_type run = line.find_first_not_of(u'\\', i);
			const std::u16string::size_type backslashes = (run == std::u16string::npos ? line.size() : run)-i;
			i += backslashes;
			if(i < line.size() && line[i] == u'"')
			{
				// An odd count escapes the quote; an even one leaves it to group.
				argument.append(backslashes/2, u'\\');
				if(backslashes%2)
					argument += line[i++];
			}
			else
				argument.append(backslashes, u'\\');
		}
		else if(line[i] == u'"')
		{
			quoted = !quoted;
			++i;
		}
		else
			argument += line[i++];
	}
	return argument;
}

}

std::vector<std::u16string> split_command_line(const std::u16string& line)
{
	std::vector<std::u16string> arguments(1);
	std::u16string::size_type i = split_program(line, arguments[0]);
	while(true)
	{
		while(i < line.size() && is_blank(line[i]))
			++i;
		if(i >= line.size())
			return arguments;
		arguments.push_back(next_argument(line, i));
	}
}

Utf8Arguments::Utf8Arguments(const std::vector<std::u16string>& arguments):
	count(static_cast<int>(arguments.size()))
{
	// Four bytes per code unit and a terminating zero for each argument, after the table.
	std::size_t text_bytes = 0;
	for(const std::u16string& argument: arguments)
		text_bytes += argument.size()*4+1;
	const std::size_t table_slots = arguments.size()+1;
	block.reset(new char*[table_slots+(text_bytes+sizeof(char*)-1)/sizeof(char*)]);

	StringCodec::Utf16E<StringCodec::Utf16::ENDIAN_LITTLE>::Decoder decoder;
	StringCodec::Utf8::Encoder encoder(StringCodec::ERRORS_THROW);
	char* text = reinterpret_cast<char*>(block.get()+table_slots);
	for(std::size_t i = 0; i < arguments.size(); ++i)
	{
		std::string units;
		for(char16_t unit: arguments[i])
		{
			units += static_cast<char>(unit&0xFF);
			units += static_cast<char>(unit>>8);
		}
		decoder.reset();
		std::string utf8;
		encoder.encode(decoder.decode(units), utf8);
		std::memcpy(text, utf8.data(), utf8.size());
		text[utf8.size()] = 0;
		block[i] = text;
		text += utf8.size()+1;
	}
	block[arguments.size()] = nullptr;
}

int windowed_main(void* instance, const std::u16string& command_line)
{
	Utf8Arguments arguments(split_command_line(command_line));
	return Application::run(arguments.argc(), arguments.argv(), instance, nullptr);
}

} // namespace Vyn
