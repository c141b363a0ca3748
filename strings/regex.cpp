// Regular-expression compiler, matcher entry and byte-code listing.
#include "strings/regex.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "strings/detail/regex_dfa.h"
#include "strings/detail/regex_machine.h"
#include "strings/detail/regex_opcodes.h"
#include "strings/detail/regex_program.h"
#include "strings/detail/regex_scanner.h"
#include "strings/format.h"

namespace Vyn {

using namespace Detail;

namespace {

using Iterator = std::string::const_iterator;

// Stands for a missing upper bound in a repetition, and is the largest bound that parse_repeat
// reads without throwing.
constexpr unsigned short unbounded = 0xFFFF;
constexpr unsigned max_group_number = 0xFFFF;
// A jump's offset is stored in 16 signed bits and counts from the end of its own 3-byte
// instruction, as dump_instruction's target shows.
constexpr long max_jump = 32767;
constexpr long min_jump = -32768;
// Bounds on what a short pattern can ask for: repetitions multiply code size, and
// every nesting level costs the compiler stack and another scan of the group.
constexpr std::string::size_type max_code_size = 1<<20;
constexpr std::size_t max_nesting = 256;

std::string opcode(RegexOpcode op)
{
	return std::string(1, static_cast<char>(op));
}

std::string with_u16(RegexOpcode op, unsigned value)
{
	return {static_cast<char>(op), static_cast<char>(value&0xFF), static_cast<char>(value>>8)};
}

std::string jump(RegexOpcode op, long offset, const std::string& pattern, const Iterator& where)
{
	if(offset<min_jump || offset>max_jump)
		throw bad_regex("jump out of range", pattern, where);
	// Masking to 16 bits stores a negative offset in two's complement, low byte first, so -5 is
	// written as 0xFB, 0xFF.
	return with_u16(op, static_cast<unsigned>(offset)&0xFFFF);
}

void check_size(std::string::size_type size, const std::string& pattern, const Iterator& where)
{
	if(size>max_code_size)
		throw bad_regex("regex too large", pattern, where);
}

struct Structure
{
	Iterator end;      // on the ")" or "|" that ends the expression, or the end of the pattern
	bool alternation;  // a "|" at the expression's own level
};

/* Finds the end of the expression at pos without consuming anything, reporting
parenthesis errors before any atom is read. */
Structure scan_structure(const std::string& pattern, Iterator pos, unsigned group, bool branch)
{
	// Inside brackets the character after '[' or '[^' is literal even when it is ']', and a
	// backslash does not escape. This matches how parse_brackets finds the closing ']'.
	enum { OUTSIDE, AFTER_OPEN, AFTER_NEGATION, INSIDE } brackets = OUTSIDE;
	std::vector<Iterator> open;
	Iterator too_deep = pattern.end();
	bool escaped = false;
	bool alternation = false;
	for(; pos!=pattern.end(); ++pos)
	{
		char c = *pos;
		if(escaped)
			escaped = false;
		else if(brackets==AFTER_OPEN)
			brackets = (c=='^' ? AFTER_NEGATION : INSIDE);
		else if(brackets==AFTER_NEGATION)
			brackets = INSIDE;
		else if(brackets==INSIDE)
		{
			if(c==']')
				brackets = OUTSIDE;
		}
		else if(c=='\\')
			escaped = true;
		else if(c=='[')
			brackets = AFTER_OPEN;
		else if(c=='(')
		{
			open.push_back(pos);
			// Only the first '(' beyond max_nesting is kept, and it is reported after the whole
			// scan, so an unmatched '(' is reported first.
			if(open.size()>max_nesting && too_deep==pattern.end())
				too_deep = pos;
		}
		else if(c==')')
		{
			// A ')' that closes no '(' of this scan ends the expression inside a group. With group
			// 0 there is no group for it to close.
			if(!open.empty())
				open.pop_back();
			else if(group!=0)
				return {pos, alternation};
			else
				throw bad_regex("unmatched ')'", pattern, pos);
		}
		else if(c=='|' && open.empty())
		{
			// In branch mode a top-level '|' ends the current alternative. Otherwise the scan runs
			// on and only notes the alternation.
			if(branch)
				return {pos, alternation};
			alternation = true;
		}
	}
	if(!open.empty())
		throw bad_regex("unmatched '('", pattern, open.back());
	if(too_deep!=pattern.end())
		throw bad_regex("groups nested too deeply", pattern, too_deep);
	return {pos, alternation};
}

// The atom's code in the form that a repetition from min to max times takes.
std::string repeat(const std::string& atom, unsigned short min, unsigned short max, const std::string& pattern, const Iterator& where)
{
	const long length = atom.size();
	// A maximum of 0, as in "a{0}" or "a{}", leaves no code at all.
	if(max==0)
		return {};
	// With a 2-byte atom, "a*" is ND_JUMP +5, the atom, ND_JUMP -5. The first fork leads past the
	// loop and the second leads back to the atom.
	if(min==0 && max==unbounded)
	{
		std::string skip = jump(OP_ND_JUMP, length+3, pattern, where);
		return skip+atom+jump(OP_ND_JUMP, -(length+3), pattern, where);
	}

	std::string back;
	std::string first_skip;
	// For an unbounded maximum, the mandatory copies end in one fork back to the last copy, so
	// "a+" is the atom then ND_JUMP -5.
	if(max==unbounded)
		back = jump(OP_ND_JUMP, -(length+3), pattern, where);
	else if(max>min)
		first_skip = jump(OP_ND_JUMP, (max-min)*(length+3)-3, pattern, where);
	const std::string::size_type optional = (max==unbounded ? 0 : max-min);
	// The size is checked before any copy is built, so a count that would pass max_code_size
	// throws without building the code.
	check_size(min*atom.size()+back.size()+optional*(atom.size()+3), pattern, where);

	std::string code;
	for(unsigned i=0; i<min; ++i)
		code += atom;
	code += back;
	// Each optional copy is preceded by a fork to the end of all optional copies. "a{1,3}" is a,
	// ND_JUMP +7, a, ND_JUMP +2, a, and both forks land after the last copy.
	for(unsigned k=min; k<optional+min; ++k)
		code += jump(OP_ND_JUMP, (max-k)*(length+3)-3, pattern, where)+atom;
	return code;
}

unsigned char byte(char c)
{
	return static_cast<unsigned char>(c);
}

} // namespace


bad_regex::bad_regex(const std::string& what, const std::string& pattern, const std::string::const_iterator& where):
	std::logic_error(what+"\n"+make_where(pattern, where))
{ }

std::string bad_regex::make_where(const std::string& pattern, const std::string::const_iterator& where)
{
	const std::string::size_type offset = where-pattern.begin();
	// Shows up to 40 characters before the error and 60 in all, with a caret under the error. At
	// offset 100 the excerpt starts at 60 and the caret sits in column 40.
	const std::string::size_type column = std::min<std::string::size_type>(offset, 40);
	return pattern.substr(offset-column, 60)+"\n"+std::string(column, ' ')+"^";
}


Regex::Regex(const std::string& pattern)
{
	unsigned group = 0;
	Iterator pos = pattern.begin();
	code = compile(pattern, pos, group, false);
	// group ends at the highest group number used, so group_count counts group 0 as well.
	group_count = group+1;
	program = std::make_shared<const RegexProgram>(code, group_count);
	// closures is empty when the program could not tabulate them, and then no DFA is built.
	if(!program->closures.empty())
		dfa = std::make_shared<RegexDfa>(program);
}

std::string Regex::compile(const std::string& pattern, std::string::const_iterator& pos, unsigned& group, bool branch)
{
	const Iterator start = pos;
	const Structure structure = scan_structure(pattern, pos, group, branch);
	// Taken before any nested '(' raises the counter, so this expression's markers carry its own
	// number.
	const unsigned number = group;
	std::string body;

	if(!structure.alternation)
	{
		// Each atom takes at most one repetition operator, so in "a**" the second '*' reaches
		// parse_atom and throws "invalid atom".
		while(pos<structure.end)
		{
			const Iterator atom_start = pos;
			std::string atom = parse_atom(pattern, pos, group);
			const Iterator operator_pos = pos;
			unsigned short min = 1;
			unsigned short max = 1;
			if(parse_repeat(pattern, pos, min, max))
				atom = repeat(atom, min, max, pattern, operator_pos);
			check_size(body.size()+atom.size(), pattern, atom_start);
			body += atom;
		}
	}
	else
	{
		std::vector<std::string> alternatives;
		std::vector<Iterator> bars;
		for(;;)
		{
			// Branch mode stops at the next '|' of this level and adds no group markers.
			alternatives.push_back(compile(pattern, pos, group, true));
			if(pos==structure.end)
				break;
			bars.push_back(pos);
			++pos;
		}

		// Each ND_JUMP leads from its end to its alternative, each JUMP past the last one.
		const long count = alternatives.size();
		// For "a|b|c" the body is ND_JUMP at 0 to 11, ND_JUMP at 3 to 16, a at 6, JUMP at 8 to 18,
		// b at 11, JUMP at 13 to 18, c at 16. A thread that passes both forks falls into the first
		// alternative.
		long skipped = 3*(count-1);
		for(long k=1; k<count; ++k)
		{
			skipped += alternatives[k-1].size();
			body += jump(OP_ND_JUMP, skipped, pattern, bars[k-1]);
		}
		// 3*(count-2) counts the JUMPs after the first. Subtracting 3*k in the loop leaves only
		// the JUMPs after the k-th, plus the alternatives after it.
		long remaining = 3*(count-2);
		for(const std::string& alternative: alternatives)
			remaining += alternative.size();
		for(long k=0; k<count; ++k)
		{
			check_size(body.size()+alternatives[k].size()+3, pattern, start);
			body += alternatives[k];
			if(k+1<count)
			{
				remaining -= alternatives[k].size();
				body += jump(OP_JUMP, remaining-3*k, pattern, bars[k]);
			}
		}
	}

	// pos is left on the ')' or '|' that ended the expression, or on the pattern's end. The caller
	// steps over it.
	pos = structure.end;
	if(branch)
		return body;
	check_size(body.size()+6, pattern, start);
	// A non-branch expression is framed by GROUP_BEGIN and GROUP_END with its number: 0 for the
	// whole pattern.
	return with_u16(OP_GROUP_BEGIN, number)+body+with_u16(OP_GROUP_END, number);
}

std::string Regex::parse_atom(const std::string& pattern, std::string::const_iterator& pos, unsigned& group)
{
	if(pos==pattern.end())
		return {};

	const Iterator at = pos;
	switch(*pos)
	{
	case '\\':
		if(++pos==pattern.end())
			throw bad_regex("stray backslash", pattern, at);
		// The escaped character is matched as itself, whatever it is, so "\." matches only a dot.
		return {static_cast<char>(OP_MATCH_CHAR), *pos++};
	case '{': case '}': case ')': case '*': case '+': case '?': case '|':
		throw bad_regex("invalid atom", pattern, at);
	case '[':
		return parse_brackets(pattern, pos);
	case '.':
		++pos;
		return opcode(OP_MATCH_ANY);
	case '^':
		++pos;
		return opcode(OP_MATCH_BEGIN);
	case '$':
		++pos;
		return opcode(OP_MATCH_END);
	case '(':
	{
		// The check keeps every group number within the 16-bit operand of the group markers.
		if(group>=max_group_number)
			throw bad_regex("too many groups", pattern, at);
		++group;
		++pos;
		std::string code = compile(pattern, pos, group, false);
		++pos;  // the ")" that the structure scan found
		return code;
	}
	default:
		return {static_cast<char>(OP_MATCH_CHAR), *pos++};
	}
}

std::string Regex::parse_brackets(const std::string& pattern, std::string::const_iterator& pos)
{
	const Iterator open = pos++;
	const bool negated = (pos!=pattern.end() && *pos=='^');
	if(negated)
		++pos;
	if(pos==pattern.end())
		throw bad_regex("unmatched '['", pattern, open);
	const Iterator first = pos;
	// Searching from first+1 makes a ']' right after '[' or '[^' a member of the set, as in
	// "[]a]".
	const Iterator close = std::find(first+1, pattern.end(), ']');
	if(close==pattern.end())
		throw bad_regex("unmatched '['", pattern, open);

	std::array<unsigned char, regex_mask_bytes> set{};
	// Sets bit c&7 of byte c>>3, so 'A' (65) sets bit 1 of byte 8.
	auto add = [&set](unsigned c) { set[c>>3] |= 1<<(c&7); };
	unsigned singles = 0;
	unsigned ranges = 0;
	unsigned char last = 0;
	unsigned char range_end = 0;
	for(Iterator i=first; i<close; ++i)
	{
		// A '-' that is first or last in the brackets is taken as a plain character.
		if(*i=='-' && i!=first && i+1!=close)
		{
			// A range starts at the last single character, whatever came between.
			range_end = byte(*++i);
			for(unsigned c=last; c<=range_end; ++c)
				add(c);
			++ranges;
		}
		else
		{
			last = byte(*i);
			add(last);
			++singles;
		}
	}
	pos = close+1;

	std::string code = (negated ? opcode(OP_NEGATE) : std::string());
	// One character with no range becomes MATCH_CHAR. One character that starts ranges becomes
	// MATCH_RANGE from it to the last range end. Anything else becomes a mask, and a leading
	// NEGATE inverts the test.
	if(singles==1 && ranges==0)
		return code+static_cast<char>(OP_MATCH_CHAR)+static_cast<char>(last);
	if(singles==1)
		return code+static_cast<char>(OP_MATCH_RANGE)+static_cast<char>(last)+static_cast<char>(range_end);
	return code+static_cast<char>(OP_MATCH_MASK)+std::string(set.begin(), set.end());
}

bool Regex::parse_repeat(const std::string& pattern, std::string::const_iterator& pos, unsigned short& min, unsigned short& max)
{
	if(pos==pattern.end())
		return false;
	switch(*pos)
	{
	case '*':
		min = 0;
		max = unbounded;
		break;
	case '+':
		min = 1;
		max = unbounded;
		break;
	case '?':
		min = 0;
		max = 1;
		break;
	case '{':
	{
		const Iterator brace = pos++;
		auto fail = [&]{ return bad_regex("invalid bound", pattern, brace); };
		// Reads decimal digits; none give 0. A value past 16 bits is an error, never wrapped.
		auto number = [&](bool& any) {
			unsigned value = 0;
			any = false;
			for(; pos!=pattern.end() && *pos>='0' && *pos<='9'; ++pos)
			{
				value = value*10+(*pos-'0');
				if(value>unbounded)
					throw fail();
				any = true;
			}
			return static_cast<unsigned short>(value);
		};
		bool digits = false;
		// A missing minimum reads as 0, as in "{,5}". After a comma, either '}' follows for no
		// upper limit, or digits ending in '}' that are no less than the minimum.
		min = number(digits);
		if(pos!=pattern.end() && *pos=='}')
			max = min;
		else if(pos!=pattern.end() && *pos==',')
		{
			++pos;
			if(pos!=pattern.end() && *pos=='}')
				max = unbounded;
			else
			{
				max = number(digits);
				if(!digits || pos==pattern.end() || *pos!='}' || max<min)
					throw fail();
			}
		}
		else
			throw fail();
		break;
	}
	default:
		return false;
	}
	++pos;
	return true;
}


RegMatch Regex::match(const std::string& text) const
{
	// An empty text gives an empty RegMatch before any matcher runs.
	if(text.empty())
		return RegMatch();
	// Finding where the match starts is cheap; only then are its groups worked out.
	std::string::size_type start;
	// When there is no DFA or its leftmost_start returns false, the scanner works out the start
	// instead. longest_end below falls back the same way.
	if(!dfa || !dfa->leftmost_start(text, start))
		start = RegexScanner(code, *program, group_count, text).leftmost_start();
	if(start==RegexScanner::none)
		return RegMatch();
	std::vector<RegMatch::Group> best(group_count);
	if(group_count==1)
	{
		// Without groups the match is the longest one from its start.
		std::string::size_type end;
		if(!dfa || !dfa->longest_end(text, start, end))
			end = RegexScanner(code, *program, group_count, text).longest_end(start);
		// str stays empty here; the RegMatch constructor copies the text.
		best[0] = {true, start, end, end-start, {}};
	}
	else if(!RegexMachine(code, *program, group_count, text).run(best, start))
		return RegMatch();
	return RegMatch(text, std::move(best));
}

bool Regex::group_compare(const RegMatch::Group& a, const RegMatch::Group& b)
{
	// A matched group comes first, then the earlier begin, then on equal begins the later end. So
	// (2,5) comes before (2,3), which comes before (4,9), and two unmatched groups compare false
	// either way.
	if(!a.match)
		return false;
	if(!b.match)
		return true;
	if(a.begin!=b.begin)
		return a.begin<b.begin;
	return a.end>b.end;
}

std::string Regex::dump_code() const
{
	std::string result;
	for(auto pos=code.cbegin(); pos!=code.cend(); )
	{
		const auto start = pos;
		const std::string text = dump_instruction(pos);
		std::string bytes;
		for(auto i=start; i!=pos; ++i)
			bytes += format(" %02X", static_cast<unsigned>(byte(*i)));
		// The offset takes three columns and the bytes nine, since three " %02X" fields fill nine
		// exactly, then two spaces follow. A longer byte list pushes the text to a new line
		// indented by the same 15.
		result += format("%3d:%-9s  ", static_cast<int>(start-code.cbegin()), bytes);
		if(bytes.size()>9)
			result += "\n"+std::string(15, ' ');
		result += text+"\n";
	}
	return result;
}

std::string Regex::dump_instruction(std::string::const_iterator& pos) const
{
	const unsigned char op = byte(*pos);
	const std::string::size_type at = pos-code.cbegin();
	const unsigned size = regex_instruction_size(op);
	// An unknown opcode, or one cut off by the end of the code, is shown as UNKNOWN and skipped
	// one byte, so the listing goes on.
	if(size==0 || at+size>code.size())
	{
		++pos;
		return format("UNKNOWN %d", static_cast<unsigned>(op));
	}
	pos += size;

	switch(op)
	{
	case OP_JUMP:
	case OP_ND_JUMP:
	{
		const int offset = read_s16(code, at+1);
		// A jump at 0 with offset +5 lands at 8 and is shown as "+5 (8)".
		const int target = static_cast<int>(at+3)+offset;
		return format(op==OP_JUMP ? "JUMP %+d (%d)" : "ND_JUMP %+d (%d)", offset, target);
	}
	case OP_GROUP_BEGIN:
		return format("GROUP_BEGIN %d", read_u16(code, at+1));
	case OP_GROUP_END:
		return format("GROUP_END %d", read_u16(code, at+1));
	case OP_NEGATE:
		return "NEGATE";
	case OP_MATCH_BEGIN:
		return "MATCH_BEGIN";
	case OP_MATCH_END:
		return "MATCH_END";
	case OP_MATCH_CHAR:
	{
		const unsigned char c = byte(code[at+1]);
		if(c>=32 && c<=126)
			return format("MATCH_CHAR '%c'", static_cast<char>(c));
		return format("MATCH_CHAR %d", static_cast<unsigned>(c));
	}
	case OP_MATCH_RANGE:
		return format("MATCH_RANGE %d-%d", static_cast<unsigned>(byte(code[at+1])), static_cast<unsigned>(byte(code[at+2])));
	case OP_MATCH_MASK:
	{
		std::string text = "MATCH_MASK";
		for(unsigned i=1; i<=regex_mask_bytes; ++i)
			text += format(" %02X", static_cast<unsigned>(byte(code[at+i])));
		return text;
	}
	default:  // OP_MATCH_ANY
		return "MATCH_ANY";
	}
}

} // namespace Vyn
