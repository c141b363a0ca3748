// Regular expressions over byte strings, compiled once into a byte code.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "strings/reg_match.h"

namespace Vyn {

namespace Detail { class RegexProgram; class RegexDfa; }

// A syntax error in a pattern. The text is the short message, a line break, and a
// window of the pattern with a caret under the place of the error.
class bad_regex: public std::logic_error
{
public:
	bad_regex(const std::string& what, const std::string& pattern, const std::string::const_iterator& where);

	// Up to 60 characters of the pattern around where, a line break, and the caret line.
	static std::string make_where(const std::string& pattern, const std::string::const_iterator& where);
};

/* A compiled pattern. The language: "." any character, "^" and "$" the start and end
of the text, "[...]" and "[^...]" sets, "(...)" numbered groups, "|" alternatives, and
the repetitions "*", "+", "?" and "{m,n}"; a backslash makes any character literal.
Matching finds the leftmost start, then prefers the longest match and, among equal
ones, the earliest and longest groups in group order. */
class Regex
{
private:
	std::string code;
	unsigned group_count = 0;  // groups of the pattern plus group 0
	std::shared_ptr<const Detail::RegexProgram> program;  // what matching needs to know of code, found once
	std::shared_ptr<Detail::RegexDfa> dfa;  // null when the program's closures are not tabulated

public:
	// Throws bad_regex for a syntax error, and also for a pattern whose group numbers,
	// jump offsets or code size exceed what the byte code can hold.
	Regex(const std::string& pattern);

	// The groups of the best match from the leftmost start; empty when nothing
	// matches. The empty text never matches, and no match starts at its end.
	RegMatch match(const std::string& text) const;

	// Prefers a over b: a took part and b did not, or a starts earlier, or both start
	// together and a ends later.
	static bool group_compare(const RegMatch::Group& a, const RegMatch::Group& b);

	// A listing of the byte code, one instruction per line with its offset and bytes.
	std::string dump_code() const;

	// The text of the instruction at pos; moves pos past it.
	std::string dump_instruction(std::string::const_iterator& pos) const;

private:
	std::string compile(const std::string& pattern, std::string::const_iterator& pos, unsigned& group, bool branch);
	std::string parse_atom(const std::string& pattern, std::string::const_iterator& pos, unsigned& group);
	std::string parse_brackets(const std::string& pattern, std::string::const_iterator& pos);
	bool parse_repeat(const std::string& pattern, std::string::const_iterator& pos, unsigned short& min, unsigned short& max);
};

} // namespace Vyn
