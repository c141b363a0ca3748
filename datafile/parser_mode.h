// The base of the data-file syntaxes that a parser switches between.
#pragma once

#include <string>

#include "core/non_copyable.h"
#include "datafile/statement.h"

namespace Vyn::DataFile {

struct ActionKey;
class Input;
class Loader;
class LoaderAction;

class ParserMode: private NonCopyable
{
protected:
	Input& in;
	// The parser's current source name; a later "__src" shows through.
	const std::string& src;

	ParserMode(Input& input, const std::string& source): in(input), src(source) { }

public:
	virtual ~ParserMode() = default;

	// The next statement, or an invalid one at the end of the input.
	virtual Statement parse() = 0;
	// Control statements the syntax handles itself; none by default.
	virtual void process_control_statement(const Statement&) { }
	// The key of the next statement at the nesting level when the syntax can
	// tell it without parsing; null by default.
	virtual const ActionKey* peek(unsigned) { return nullptr; }
	// Reads the next statement's arguments straight into the action; false
	// when the syntax cannot.
	virtual bool parse_and_load(unsigned, Loader&, const LoaderAction&) { return false; }
};

} // namespace Vyn::DataFile
