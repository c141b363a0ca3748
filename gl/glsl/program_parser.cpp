// Parser input, tokens and the preprocessor.
#include "gl/glsl/program_parser.h"

#include <algorithm>
#include <stdexcept>

#include "core/scoped_assign.h"
#include "strings/format.h"
#include "strings/regex.h"

namespace Vyn {
namespace GL {

using namespace ProgramSyntax;

namespace {

const std::string old_stage_marker = "//////";
const std::size_t read_block_size = 4096;

bool is_letter(char c)
{
	return (c>='A' && c<='Z') || (c>='a' && c<='z');
}

bool is_digit(char c)
{
	return c>='0' && c<='9';
}

bool is_space(char c)
{
	return c==' ' || (c>='\t' && c<='\r');
}

// Directives of the standard preprocessor, which the dialect does not support.
bool is_standard_directive(const std::string& name)
{
	static const char* const names[] = { "define", "undef", "if", "ifdef", "ifndef", "else", "elif",
		"endif", "error", "extension", "version", "line" };
	return std::find(std::begin(names), std::end(names), name)!=std::end(names);
}

// Moves the parser's lookahead aside while a directive is read and puts it
// back afterwards, dropping what the directive left.
class LookaheadSetAside: private NonCopyable
{
private:
	std::deque<std::string>& queue;
	std::deque<std::string> saved;

public:
	explicit LookaheadSetAside(std::deque<std::string>& q): queue(q) { saved.swap(queue); }
	~LookaheadSetAside() { queue.swap(saved); }
};

} // namespace

ProgramParser::ProgramParser() = default;

ProgramParser::~ProgramParser() = default;

Module* ProgramParser::parse(const std::string& text, const std::string& name)
{
	source = text;
	source_name = name;
	return parse_source();
}

Module* ProgramParser::parse(IO::Base& io, const std::string& name)
{
	source.clear();
	source_name = name;
	char block[read_block_size];
	while(!io.eof())
	{
		const unsigned count = io.read(block, sizeof(block));
		// A read of nothing is the end, whether or not the stream says so.
		if(!count)
			break;
		source.append(block, count);
	}
	return parse_source();
}

Module* ProgramParser::parse_source()
{
	rewrite_stage_lines();

	module.reset();
	module = std::make_unique<Module>();
	cur_stage = &module->shared;
	next_tokens.clear();
	declared_types.clear();
	last_token.clear();
	allow_stage_change = false;
	nesting = 0;

	iter = source.begin();
	source_end = source.end();
	current_line = 1;
	allow_preprocess = true;

	while(RefPtr<Node> declaration = parse_global_declaration())
		cur_stage->content.body.push_back(declaration);

	return module.get();
}

/* Turns each run of six slashes into "#pragma VYN stage(" with the rest of its
line as the stage name and a ")" at the line's end.  A rewritten name may hold
further runs, which are rewritten in turn, leftmost first: one pass over the
text gives what rewriting the first run of the whole text again and again
would. */
void ProgramParser::rewrite_stage_lines()
{
	std::string::size_type pos = source.find(old_stage_marker);
	if(pos==std::string::npos)
		return;

	std::string result;
	std::string::size_type done = 0;
	while(pos!=std::string::npos)
	{
		std::string::size_type line_end = source.find('\n', pos);
		if(line_end==std::string::npos)
			line_end = source.size();

		std::size_t opened = 0;
		for(; pos<line_end; pos = source.find(old_stage_marker, done))
		{
			result.append(source, done, pos-done);
			result += "#pragma VYN stage(";
			done = pos+old_stage_marker.size();
			++opened;
		}
		result.append(source, done, line_end-done);
		result.append(opened, ')');
		done = line_end;
	}
	result.append(source, done, std::string::npos);
	source.swap(result);
}

std::string ProgramParser::format_error(const std::string& message) const
{
	return format("%s:%d: ", source_name, current_line)+message;
}

std::string ProgramParser::format_syntax_error(const std::string& expected) const
{
	return format_error(format("Syntax error at '%s': expected %s", last_token, expected));
}

const std::string& ProgramParser::peek_token(unsigned index)
{
	while(next_tokens.size()<=index)
		next_tokens.push_back(read_token());
	last_token = next_tokens[index];
	return last_token;
}

const std::string& ProgramParser::parse_token()
{
	if(next_tokens.empty())
		last_token = read_token();
	else
	{
		last_token.swap(next_tokens.front());
		next_tokens.pop_front();
	}
	return last_token;
}

void ProgramParser::expect(const std::string& token)
{
	if(parse_token()!=token)
		throw std::runtime_error(format_syntax_error(format("'%s'", token)));
}

bool ProgramParser::check(const std::string& token)
{
	if(peek_token()!=token)
		return false;
	parse_token();
	return true;
}

std::string ProgramParser::expect_type()
{
	const std::string& token = parse_token();
	if(!is_type(token))
		throw std::runtime_error(format_syntax_error("a type"));
	return token;
}

std::string ProgramParser::expect_identifier()
{
	const std::string& token = parse_token();
	if(!is_identifier(token))
		throw std::runtime_error(format_syntax_error("an identifier"));
	return token;
}

std::string ProgramParser::read_token()
{
	while(true)
	{
		skip_comment_and_whitespace();
		if(iter==source_end)
			return std::string();

		if(allow_preprocess && *iter=='#')
		{
			allow_preprocess = false;
			LookaheadSetAside set_aside(next_tokens);
			preprocess();
			continue;
		}

		if(is_letter(*iter) || *iter=='_')
			return read_identifier();
		if(is_digit(*iter))
			return read_number();
		return read_operator();
	}
}

/* A line feed lets a directive start, except inside a block comment: a "#"
after a comment that spans lines is not at the start of its line. */
void ProgramParser::skip_comment_and_whitespace()
{
	enum { NONE, SLASH, LINE_COMMENT, BLOCK_COMMENT, BLOCK_STAR } state = NONE;
	for(; iter!=source_end; ++iter)
	{
		const char c = *iter;
		switch(state)
		{
		case NONE:
			if(c=='/')
				state = SLASH;
			else if(!is_space(c))
				return;
			break;
		case SLASH:
			if(c=='/')
				state = LINE_COMMENT;
			else if(c=='*')
				state = BLOCK_COMMENT;
			else
			{
				--iter;
				return;
			}
			break;
		case LINE_COMMENT:
			if(c=='\n')
				state = NONE;
			break;
		case BLOCK_COMMENT:
			if(c=='*')
				state = BLOCK_STAR;
			break;
		case BLOCK_STAR:
			if(c=='/')
				state = NONE;
			else if(c!='*')
				state = BLOCK_COMMENT;
			break;
		}

		if(c=='\n')
		{
			++current_line;
			allow_preprocess = (state==NONE);
		}
	}

	if(state==SLASH)
		--iter;
}

std::string ProgramParser::read_identifier()
{
	const std::string::const_iterator start = iter;
	for(++iter; iter!=source_end && (is_letter(*iter) || is_digit(*iter) || *iter=='_'); ++iter) ;
	return std::string(start, iter);
}

/* Digits, points and exponent letters; a sign only right after an exponent
letter, so "2e1-x" is a subtraction.  No suffixes and no hexadecimal: "0x1F"
is "0" followed by "x1F". */
std::string ProgramParser::read_number()
{
	const std::string::const_iterator start = iter;
	char previous = 0;
	for(; iter!=source_end; previous = *iter++)
	{
		const char c = *iter;
		const bool sign = ((c=='+' || c=='-') && (previous=='e' || previous=='E'));
		if(!is_digit(c) && c!='.' && c!='e' && c!='E' && !sign)
			break;
	}
	return std::string(start, iter);
}

// Grows while some operator continues the token with the next character, up to three.
std::string ProgramParser::read_operator()
{
	const std::string::const_iterator start = iter++;
	for(std::size_t length = 1; length<3 && iter!=source_end; ++length, ++iter)
	{
		bool extends = false;
		for(const Operator* oper = operators; oper->type && !extends; ++oper)
			extends = (oper->token[length] && oper->token[length]==*iter && std::equal(start, iter, oper->token));
		if(!extends)
			break;
	}
	return std::string(start, iter);
}

bool ProgramParser::is_identifier(const std::string& token)
{
	static const Regex pattern("^[a-zA-Z_][a-zA-Z0-9_]*$");
	return !pattern.match(token).empty();
}

bool ProgramParser::is_builtin_type(const std::string& token)
{
	static const Regex pattern("^(void|float|int|bool|[ib]?vec[234]|mat[234](x[234])?|sampler((1D|2D)(Array)?(Shadow)?|Cube(Shadow)?|3D))$");
	return !pattern.match(token).empty();
}

bool ProgramParser::is_type(const std::string& token) const
{
	return is_builtin_type(token) || declared_types.count(token);
}

void ProgramParser::preprocess()
{
	expect("#");

	const std::string::const_iterator line_end = std::find(iter, source_end, '\n');
	const ScopedAssign<std::string::const_iterator> directive_line(source_end, line_end);

	const std::string name = peek_token();
	if(name=="pragma")
		preprocess_pragma();
	else if(is_standard_directive(name))
		throw std::runtime_error(format_error(format("Unsupported preprocessor directive '%s'", name)));
	else if(!name.empty())
		throw std::runtime_error(format_syntax_error("a preprocessor directive"));

	// The rest of the line is ignored; its line feed is read later as white space.
	iter = source_end;
}

void ProgramParser::preprocess_pragma()
{
	expect("pragma");
	if(parse_token()=="VYN")
		preprocess_vyn_pragma();
}

void ProgramParser::preprocess_vyn_pragma()
{
	const std::string name = peek_token();
	if(name!="stage")
		throw std::runtime_error(format_error(format("Unrecognized VYN pragma '%s'", name)));

	preprocess_stage();

	if(!parse_token().empty())
		throw std::runtime_error(format_syntax_error("end of line"));
}

void ProgramParser::preprocess_stage()
{
	if(!allow_stage_change)
		throw std::runtime_error(format_error("Changing stage not allowed here"));

	expect("stage");
	expect("(");
	const std::string name = expect_identifier();
	StageType type;
	if(name=="vertex")
		type = VERTEX;
	else if(name=="geometry")
		type = GEOMETRY;
	else if(name=="fragment")
		type = FRAGMENT;
	else
		throw std::runtime_error(format_syntax_error("stage identifier"));
	expect(")");

	if(cur_stage->type>=type)
		throw std::runtime_error(format_error(format("Stage '%s' not allowed here", name)));

	Stage& stage = module->stages.emplace_back(type);
	if(cur_stage!=&module->shared)
		stage.previous = cur_stage;
	cur_stage = &stage;
}

ProgramParser::NestingGuard::NestingGuard(ProgramParser& p):
	parser(p)
{
	++parser.nesting;
	if(parser.nesting>MAX_NESTING)
	{
		--parser.nesting;
		throw std::runtime_error(parser.format_error(format("Nesting deeper than %d levels", MAX_NESTING)));
	}
}

void ProgramParser::check_nesting(unsigned depth) const
{
	if(nesting+depth>MAX_NESTING)
		throw std::runtime_error(format_error(format("Nesting deeper than %d levels", MAX_NESTING)));
}

} // namespace GL
} // namespace Vyn
