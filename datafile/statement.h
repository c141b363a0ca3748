// Data-file statements: a keyword with typed arguments, sub-statements and the place it was read from.
#pragma once

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "core/variant.h"

namespace Vyn::DataFile {

// A bare word other than "true" and "false".
struct Symbol
{
	std::string name;

	Symbol() = default;
	explicit Symbol(const std::string& word): name(word) { }
};

// One argument: its type letter (i, f, s, b or e) and its value.
struct Value
{
	char signature;
	Variant data;

	template<typename T>
	Value(char letter, T&& value): signature(letter), data(std::forward<T>(value)) { }
};

// What the tokenizers hand to the statement grammars.
struct Token
{
	enum Type
	{
		INTEGER,
		FLOAT,
		STRING,
		IDENTIFIER,
		SPECIAL
	};

	int type;
	std::string str;  // SPECIAL with an empty text is the end of the input

	Token(int kind, std::string text): type(kind), str(std::move(text)) { }
};

struct Statement
{
	std::string keyword;
	std::vector<Value> args;
	bool valid = false;      // false marks the end of the input
	bool control = false;    // the keyword begins with "__"
	std::string source;
	unsigned line = 0;       // 0 when the statement carries no line
	std::list<Statement> sub;

	// An invalid statement.
	Statement() = default;
	explicit Statement(const std::string& keyword);

	// The argument letters in order.
	std::string get_signature() const;
	// "source:line", or the source alone when the line is 0.
	std::string get_location() const;
	// Throws std::invalid_argument "Statement::append_from_token" for a token that is no
	// argument, lexical_error for a number that does not convert; nothing is appended then.
	Statement& append_from_token(const Token& token);
};

} // namespace Vyn::DataFile
