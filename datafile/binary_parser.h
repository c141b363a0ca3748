// The binary syntax: keyword codes, variable-length integers, packed floats and a string table.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datafile/binary_float.h"
#include "datafile/input.h"
#include "datafile/parser_mode.h"
#include "datafile/statement.h"
#include "datafile/statement_info.h"

namespace Vyn::DataFile {

/* Reads whole statements with parse, or loads them directly: peek names the
next statement at a nesting level and parse_and_load decodes its arguments into
an ArgumentList for an action, leaving its sub-statements to the next level.
The input is untrusted.  Errors: key_error for undefined codes and string ids,
bad_definition for bad "__kwd", "__str" and "__flt" statements and negative
sub-statement counts, parse_error for input that ends inside a statement ("at
end of input") and for integers longer than nine bytes, nesting_error for a
bad level, for nesting deeper than max_nesting and for "__bin" or "__text"
inside a statement that is being loaded. */
class BinaryParser: public ParserMode
{
public:
	static constexpr unsigned max_nesting = 1000;

private:
	using InfoPtr = std::unique_ptr<const StatementInfo>;
	// Codes below this index a table; the predefined and any larger ones a map.
	static constexpr int code_table_size = 1024;

	std::vector<InfoPtr> code_table;
	std::map<int, InfoPtr> other_codes;
	// Redefined layouts that a running action or a peeked statement may still use.
	std::vector<InfoPtr> retired;
	std::map<unsigned, std::string> strings;
	int float_precision = 32;
	BinaryFloat::Info float_layout;
	const StatementInfo* cur_info = nullptr;  // the statement whose code peek has read
	std::vector<unsigned> nesting;  // statements left at each open level below the top
	unsigned running_actions = 0;

public:
	BinaryParser(Input& input, const std::string& source_name);

	// The next statement with all its sub-statements; an invalid one at the end of the input.
	Statement parse() override;
	// Acts on "__kwd", "__str" and "__flt"; ignores other keywords.
	void process_control_statement(const Statement& statement) override;
	// The key of the next statement at the level, or null when the level has no more.
	const ActionKey* peek(unsigned level) override;
	// Reads the next statement at the level into an ArgumentList and runs the action with it.
	bool parse_and_load(unsigned level, Loader& loader, const LoaderAction& action) override;

	// One byte holds the most integers: it is read here, longer ones out of line.
	long long parse_int()
	{
		const int c = read_byte();
		if(!(c&0x80))
			return (c^0x40)-0x40;
		return parse_long_int(c);
	}
	double parse_float();
	bool parse_bool();
	std::string parse_string();
	std::string parse_enum();

private:
	Statement parse_statement(unsigned depth);
	void close_levels_below(unsigned level);
	int parse_code();
	int parse_count();
	int read_byte()
	{
		const int c = in.get();
		if(c<0)
			throw_end_of_input();
		return c;
	}
	[[noreturn]] static void throw_end_of_input();
	long long parse_long_int(int first);
	const StatementInfo* lookup_code();
	InfoPtr& code_slot(int code);
	void define_code(int code, InfoPtr info);
	void run_action(Loader& loader, const LoaderAction& action, const StatementInfo& info);
	void define_keyword(const Statement& statement);
	void define_string(const Statement& statement);
	void set_float_precision(const Statement& statement);
};

} // namespace Vyn::DataFile
