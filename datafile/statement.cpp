// Statement signatures, locations and arguments made from tokens.
#include "datafile/statement.h"

#include <stdexcept>

#include "strings/format.h"
#include "strings/text_converter.h"

namespace Vyn::DataFile {

// A statement made from a keyword is valid, and is marked control by the same "__" prefix the
// parser tests.
Statement::Statement(const std::string& kw):
	keyword(kw),
	valid(true),
	control(kw.starts_with("__"))
{ }

// Each argument gives one letter, e.g. 12, "x" and true give "isb".
std::string Statement::get_signature() const
{
	std::string result;
	result.reserve(args.size());
	for(const Value& arg: args)
		result += arg.signature;
	return result;
}

std::string Statement::get_location() const
{
	if(line==0)
		return source;
	return format("%s:%d", source, line);
}

Statement& Statement::append_from_token(const Token& token)
{
	switch(token.type)
	{
	case Token::INTEGER:
		args.emplace_back('i', Vyn::Detail::read_long_long(token.str, 0));
		break;
	case Token::FLOAT:
		args.emplace_back('f', static_cast<double>(Vyn::Detail::read_floating(token.str)));
		break;
	case Token::STRING:
		args.emplace_back('s', token.str);
		break;
	case Token::IDENTIFIER:
		// The words true and false become booleans; any other word becomes a Symbol.
		if(token.str=="true" || token.str=="false")
			args.emplace_back('b', token.str=="true");
		else
			args.emplace_back('e', Symbol(token.str));
		break;
	// SPECIAL tokens such as ';' or '{' cannot be arguments.
	default:
		throw std::invalid_argument("Statement::append_from_token");
	}
	return *this;
}

} // namespace Vyn::DataFile
