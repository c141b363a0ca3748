// The parser front end: syntax choice, control statements and error wrapping.
#include "datafile/parser.h"

#include <stdexcept>

#include "datafile/action_key.h"
#include "datafile/binary_parser.h"
#include "datafile/exceptions.h"
#include "datafile/json_parser.h"
#include "datafile/text_parser.h"
#include "strings/format.h"

namespace Vyn::DataFile {

namespace {

// Keywords starting with "__" are control statements; the parser acts on those it knows and hands
// the rest to the current syntax.
bool is_control_keyword(const std::string& keyword)
{
	return keyword.starts_with("__");
}

} // namespace

Parser::Parser(IO::Base& stream, const std::string& source_name):
	in(stream),
	main_src(source_name),
	src(source_name)
{
	int first = in.peek();
	if(first=='[' || first=='{')
		mode = std::make_unique<JsonParser>(in, src);
	else
		mode = std::make_unique<TextParser>(in, src);
}

Parser::~Parser() = default;

Statement Parser::parse(bool raw)
{
	if(!good)
		throw std::logic_error("Parser::parse() !good");

	// Reading a statement moves past any key that peek found, so a later parse_and_load must peek
	// again.
	key_peeked = false;
	try
	{
		return parse_statement(raw);
	}
	catch(const data_error&)
	{
		// A data_error already carries its location and passes on unchanged; either way the parser
		// ends.
		good = false;
		throw;
	}
	catch(const std::exception& e)
	{
		good = false;
		throw data_error(src, in.get_line_number(), e);
	}
}

Statement Parser::parse_statement(bool raw)
{
	for(;;)
	{
		Statement statement = mode->parse();
		if(is_control_keyword(statement.keyword))
		{
			statement.control = true;
			process_control_statement(statement);
		}
		// The end-of-input statement has an empty keyword, so it is returned here; after "__end"
		// an invalid statement is returned instead of reading further.
		if(raw || !statement.control)
			return statement;
		if(!good)
			return Statement();
	}
}

const ActionKey* Parser::peek(unsigned level)
{
	key_peeked = false;
	while(good)
	{
		// Control statements ahead of the key are parsed and acted on, so the key returned belongs
		// to an ordinary statement; "__end" ends the loop with null.
		const ActionKey* key = mode->peek(level);
		if(!key || !is_control_keyword(key->keyword))
		{
			key_peeked = key;
			peeked_level = level;
			return key;
		}

		Statement statement = mode->parse();
		statement.control = true;
		process_control_statement(statement);
	}
	return nullptr;
}

bool Parser::parse_and_load(unsigned level, Loader& loader, const LoaderAction& action)
{
	// Peeking first acts on pending control statements before the syntax reads arguments; a peek
	// already done at this level is reused.
	if(!key_peeked || peeked_level!=level)
		peek(level);
	key_peeked = false;
	return mode->parse_and_load(level, loader, action);
}

void Parser::process_control_statement(const Statement& statement)
{
	const std::string& keyword = statement.keyword;
	if(keyword=="__bin")
	{
		mode.reset();
		mode = std::make_unique<BinaryParser>(in, src);
		// Line breaks after the switching statement are dropped so the binary syntax starts at the
		// byte after them.
		while(in.peek()=='\n')
			in.get();
	}
	else if(keyword=="__text")
	{
		mode.reset();
		mode = std::make_unique<TextParser>(in, src);
	}
	else if(keyword=="__z")
		in.set_decompress();
	else if(keyword=="__src")
	{
		const std::string& part = source_part(statement);
		// E.g. main "a.dat" and part "x" give "a.dat[x]"; an empty part restores "a.dat".
		src = part.empty() ? main_src : format("%s[%s]", main_src, part);
	}
	else if(keyword=="__end")
		good = false;
	else
		mode->process_control_statement(statement);
}

// The part name that "__src" gives; it must have one string argument.
const std::string& Parser::source_part(const Statement& statement) const
{
	if(statement.args.empty())
		throw invalid_signature(statement.keyword, "");
	return statement.args.front().data.value<std::string>();
}

} // namespace Vyn::DataFile
