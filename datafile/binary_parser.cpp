// Decoding binary data-file statements, whole or straight into loader actions.
#include "datafile/binary_parser.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/key_error.h"
#include "core/maputils.h"
#include "core/scoped_assign.h"
#include "datafile/argument_list.h"
#include "datafile/exceptions.h"
#include "datafile/input.h"
#include "datafile/loader_action.h"
#include "strings/format.h"

namespace Vyn::DataFile {

namespace {

// Nine groups of seven bits give 63 value bits, sign-extended from the top one.
constexpr int max_integer_bytes = 9;
// A string grows by at most this much before its bytes arrive, whatever length it claims.
constexpr unsigned string_reserve_limit = 4096;

// Info(64) gives 11 exponent and 52 mantissa bits, the layout of double, so composed words can be
// bit_cast to double.
const BinaryFloat::Info double_layout(64);

bool is_signature_letter(char c)
{
	return c=='b' || c=='e' || c=='f' || c=='i' || c=='s' || c==0;
}

bool switches_mode(const std::string& keyword)
{
	return keyword.size()>=5 && keyword[0]=='_' && (keyword=="__bin" || keyword=="__text");
}

// The nine bytes of an integer that does not end there, in hexadecimal.
std::string too_long_integer_text(unsigned long long value_bits)
{
	std::string text;
	// Shifts go from 56 down to 0 in steps of 7, printing each group with the continuation bit it
	// was read with.
	for(int shift = (max_integer_bytes-1)*7; shift>=0; shift -= 7)
		text += format(shift ? "%02X " : "%02X", 0x80|((value_bits>>shift)&0x7F));
	return text;
}

} // namespace

BinaryParser::BinaryParser(Input& input, const std::string& source_name):
	ParserMode(input, source_name),
	float_layout(float_precision)
{
	// The predefined control codes are negative, so they live in other_codes, and no __kwd can
	// replace them because it needs a positive code.
	define_code(-1, std::make_unique<StatementInfo>("__kwd", "iss"));
	define_code(-2, std::make_unique<StatementInfo>("__str", "is"));
	define_code(-3, std::make_unique<StatementInfo>("__flt", "i"));
}

void BinaryParser::throw_end_of_input()
{
	throw parse_error(std::string());
}

long long BinaryParser::parse_long_int(int first)
{
	unsigned long long value = first&0x7F;
	for(int count = 2; count<=max_integer_bytes; ++count)
	{
		const int c = read_byte();
		value = (value<<7)|(c&0x7F);
		if(!(c&0x80))
		{
			// Sign-extends from the top value bit: bytes FF 7F give 0x3FFF and sign 0x2000, and
			// (0x3FFF^0x2000)-0x2000 is -1.
			const unsigned long long sign = 1ULL<<(count*7-1);
			return static_cast<long long>((value^sign)-sign);
		}
	}
	throw parse_error(too_long_integer_text(value));
}

int BinaryParser::parse_code()
{
	return static_cast<int>(parse_int());
}

int BinaryParser::parse_count()
{
	const int count = static_cast<int>(parse_int());
	// Counts become unsigned entries of nesting, so negative ones are refused here.
	if(count<0)
		throw bad_definition(format("negative sub-statement count %d", count));
	return count;
}

double BinaryParser::parse_float()
{
	// Widths round up to whole bytes, read most significant first: 24 bits take three bytes and 12
	// bits take two.
	const int byte_count = (float_precision+7)/8;
	std::uint64_t word = 0;
	for(int i = 0; i<byte_count; ++i)
		word = (word<<8)|read_byte();
	// Normal single-precision numbers convert exactly.
	const std::uint32_t exponent = (word>>23)&0xFF;
	// Zero, denormals, infinities and NaNs still go through BinaryFloat, which reads denormals as
	// zero and NaNs as infinities.
	if(float_precision==32 && exponent!=0 && exponent!=0xFF)
		return std::bit_cast<float>(static_cast<std::uint32_t>(word));
	return std::bit_cast<double>(BinaryFloat(word, float_layout).compose(double_layout));
}

bool BinaryParser::parse_bool()
{
	return read_byte()!=0;
}

std::string BinaryParser::parse_string()
{
	const int length = static_cast<int>(parse_int());
	// A negative length names an entry of the string table: -3 looks up id 3, and an unknown id
	// throws.
	if(length<0)
		return map_lookup(strings, 0u-static_cast<unsigned>(length));

	// Read in bounded pieces, so that memory follows the bytes that really arrive.
	std::string text;
	// A length of 10000 is read as 4096, 4096 and 1808 bytes, so a short input stops after at most
	// one piece.
	for(unsigned done = 0; done<static_cast<unsigned>(length); )
	{
		const unsigned piece = std::min(static_cast<unsigned>(length)-done, string_reserve_limit);
		text.resize(done+piece);
		if(in.read(&text[done], piece)<piece)
			throw_end_of_input();
		done += piece;
	}
	return text;
}

std::string BinaryParser::parse_enum()
{
	// Enum arguments are always string-table ids, never inline text.
	return map_lookup(strings, static_cast<unsigned>(parse_int()));
}

const StatementInfo* BinaryParser::lookup_code()
{
	const int code = parse_code();
	if(code>=0 && code<static_cast<int>(code_table.size()) && code_table[code])
		return code_table[code].get();
	return map_lookup(other_codes, code).get();
}

BinaryParser::InfoPtr& BinaryParser::code_slot(int code)
{
	// Negative codes and codes from 1024 up live in the map; smaller ones grow the table on
	// demand, so code 5 grows it to six slots.
	if(code<0 || code>=code_table_size)
		return other_codes[code];
	if(code>=static_cast<int>(code_table.size()))
		code_table.resize(code+1);
	return code_table[code];
}

void BinaryParser::define_code(int code, InfoPtr info)
{
	InfoPtr& slot = code_slot(code);
	// A replaced layout stays alive in retired while an action's ArgumentList or the peeked code
	// may point to it; otherwise the assignment frees it.
	if(slot && (running_actions || slot.get()==cur_info))
		retired.push_back(std::move(slot));
	slot = std::move(info);
}

Statement BinaryParser::parse()
{
	return parse_statement(0);
}

Statement BinaryParser::parse_statement(unsigned depth)
{
	if(depth>max_nesting)
		throw nesting_error("statements nested too deeply");

	// A code that peek already read is taken over and cleared, so sub-statements read their own
	// codes.
	const StatementInfo* info = cur_info;
	cur_info = nullptr;
	if(!info)
	{
		// Running out exactly between statements gives the invalid Statement that ends parse;
		// running out inside one throws.
		if(in.peek()<0)
			return Statement();
		info = lookup_code();
	}

	Statement statement(info->key.keyword);
	statement.control = false;
	statement.source = src;
	for(char letter: info->key.signature)
		switch(letter)
		{
		case 'b': statement.args.emplace_back('b', parse_bool()); break;
		case 'e': statement.args.emplace_back('e', Symbol(parse_enum())); break;
		case 'f': statement.args.emplace_back('f', parse_float()); break;
		case 'i': statement.args.emplace_back('i', parse_int()); break;
		case 's': statement.args.emplace_back('s', parse_string()); break;
		}

	// The statement counts once at its level, whatever its sub-statements did to the entry.
	const unsigned remaining = nesting.empty() ? 0 : nesting.back();
	const int count = parse_count();
	for(int i = 0; i<count; ++i)
	{
		Statement sub = parse_statement(depth+1);
		if(!sub.valid)
			throw parse_error(std::string());
		statement.sub.push_back(std::move(sub));
	}
	// Nested calls decrement the same entry: with 3 left and two sub-statements they write 2 and
	// then 1, and this line then writes 3-1 = 2.
	if(remaining)
		nesting.back() = remaining-1;

	return statement;
}

void BinaryParser::process_control_statement(const Statement& statement)
{
	if(statement.keyword=="__kwd")
		define_keyword(statement);
	else if(statement.keyword=="__str")
		define_string(statement);
	else if(statement.keyword=="__flt")
		set_float_precision(statement);
}

void BinaryParser::define_keyword(const Statement& statement)
{
	if(statement.args.size()<3)
		throw bad_definition("__kwd");
	const int code = static_cast<int>(statement.args[0].data.value<long long>());
	const std::string& keyword = statement.args[1].data.value<std::string>();
	const std::string& signature = statement.args[2].data.value<std::string>();
	// Only positive codes are accepted, with signatures made of the letters b, e, f, i, s or NUL.
	if(code<=0 || !std::all_of(signature.begin(), signature.end(), is_signature_letter))
		throw bad_definition("__kwd");
	define_code(code, std::make_unique<StatementInfo>(keyword, signature));
}

void BinaryParser::define_string(const Statement& statement)
{
	if(statement.args.size()<2)
		throw bad_definition("__str");
	const int id = static_cast<int>(statement.args[0].data.value<long long>());
	const std::string& text = statement.args[1].data.value<std::string>();
	if(id<=0)
		throw bad_definition("__str");
	strings[id] = text;
}

void BinaryParser::set_float_precision(const Statement& statement)
{
	if(statement.args.empty())
		throw bad_definition("__flt");
	const int bits = static_cast<int>(statement.args[0].data.value<long long>());
	if(bits<8 || bits>64)
		throw bad_definition("__flt");
	float_precision = bits;
	float_layout = BinaryFloat::Info(bits);
}

const ActionKey* BinaryParser::peek(unsigned level)
{
	// Asked again for the statement already peeked at this level.
	if(cur_info && level==nesting.size())
		return &cur_info->key;
	if(level>nesting.size())
		throw nesting_error("bad level");
	// Levels whose statements were all read close without parsing.
	while(level<nesting.size() && nesting.back()==0)
	{
		nesting.pop_back();
		cur_info = nullptr;
	}
	// Deeper levels that still hold statements are read through, and their statements are
	// discarded.
	if(level<nesting.size())
		close_levels_below(level);

	// The level has used up its count; at the top level, where nesting is empty, only the end of
	// input ends it.
	if(!nesting.empty() && nesting.back()==0)
	{
		cur_info = nullptr;
		return nullptr;
	}
	if(!cur_info)
	{
		if(in.peek()<0)
			return nullptr;
		cur_info = lookup_code();
		// The front end would delete this mode while one of its actions runs.
		if(running_actions && switches_mode(cur_info->key.keyword))
			throw nesting_error(format("%s inside a statement", cur_info->key.keyword));
	}
	return &cur_info->key;
}

// Whatever the actions of deeper levels left unread is parsed and dropped.
void BinaryParser::close_levels_below(unsigned level)
{
	// Each parse_statement(0) call decrements nesting.back() once, so the inner loop ends when the
	// level's count reaches zero.
	while(level<nesting.size())
	{
		while(nesting.back()>0)
			if(!parse_statement(0).valid)
				throw parse_error(std::string());
		nesting.pop_back();
		cur_info = nullptr;
	}
}

bool BinaryParser::parse_and_load(unsigned level, Loader& loader, const LoaderAction& action)
{
	// A code that was already peeked is used as it stands; otherwise peek reads one at this level.
	if(!cur_info && !peek(level))
		return false;
	if(nesting.size()>=max_nesting)
		throw nesting_error("statements nested too deeply");

	const StatementInfo& info = *cur_info;
	// Cleared before the action runs, so the action's own peeks read new codes.
	cur_info = nullptr;
	run_action(loader, action, info);
	// Nothing refers to a redefined layout once no action runs and no code is peeked.
	if(!running_actions && !cur_info)
		retired.clear();
	return true;
}

void BinaryParser::run_action(Loader& loader, const LoaderAction& action, const StatementInfo& info)
{
	// Arguments are decoded in signature order into slots laid out by info, which must stay alive
	// until the action returns.
	ArgumentList args(info);
	const std::string& signature = info.key.signature;
	for(unsigned i = 0; i<signature.size(); ++i)
		switch(signature[i])
		{
		case 'b': args.set<bool>(i, parse_bool()); break;
		case 'e': args.set<std::string>(i, parse_enum()); break;
		case 'f': args.set<double>(i, parse_float()); break;
		case 'i': args.set<long long>(i, parse_int()); break;
		case 's': args.set<std::string>(i, parse_string()); break;
		}

	// Counts this statement as read at its level, then opens a new level holding its sub-statement
	// count for the action's loader.
	if(!nesting.empty())
		--nesting.back();
	nesting.push_back(parse_count());

	// While the action runs, define_code retires replaced layouts and peek refuses mode switches.
	ScopedAssign<unsigned> running(running_actions, running_actions+1);
	action.execute(loader, args);
}

} // namespace Vyn::DataFile
