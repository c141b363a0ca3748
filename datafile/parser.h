// Reads data-file statements from a stream: syntax choice, control statements and located errors.
#pragma once

#include <memory>
#include <string>

#include "core/non_copyable.h"
#include "datafile/input.h"
#include "datafile/parser_mode.h"
#include "datafile/statement.h"

namespace Vyn::IO {
class Base;
}

namespace Vyn::DataFile {

class Parser: private NonCopyable
{
private:
	Input in;
	std::string main_src;
	std::string src;  // main_src, or "main_src[part]" after "__src"
	bool good = true;
	std::unique_ptr<ParserMode> mode;
	bool key_peeked = false;  // peek found a key at peeked_level and nothing was read since
	unsigned peeked_level = 0;

public:
	// The stream is not owned and must outlive the parser. A stream whose first
	// byte is '{' or '[' is JSON, anything else text.
	Parser(IO::Base& stream, const std::string& source_name);
	~Parser();

	// The next statement; an invalid one at the end of the input or after "__end".
	// Control statements are acted on, and returned only when raw is true. Any
	// std::exception ends the parser and comes out as a data_error naming the
	// source and line. Throws std::logic_error "Parser::parse() !good" once ended.
	Statement parse(bool raw = false);
	// The key of the next statement at the level when the syntax can tell it,
	// after acting on pending control statements; null otherwise. Errors pass unwrapped.
	const ActionKey* peek(unsigned level);
	// Reads the next statement's arguments straight into the action; false when
	// the syntax cannot. Errors pass unwrapped.
	bool parse_and_load(unsigned level, Loader& loader, const LoaderAction& action);

	// Good and more input may follow.
	explicit operator bool() const { return good && in; }

private:
	Statement parse_statement(bool raw);
	void process_control_statement(const Statement& statement);
	const std::string& source_part(const Statement& statement) const;
};

} // namespace Vyn::DataFile
