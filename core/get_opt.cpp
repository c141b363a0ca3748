// Command-line parser: registration, parsing, and the usage and help texts.
#include "core/get_opt.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "strings/format.h"

namespace Vyn {

// Registers the built-in "--help" with no letter, writing into help_given, which operator() checks
// after parsing; a later add_option with the long name "help" replaces it.
GetOpt::GetOpt()
{
	add_option(0, "help", SimpleStore<bool>(help_given), ARG_NONE).set_help("Displays this help");
}

GetOpt::~GetOpt() = default;

GetOpt::Option& GetOpt::add_option(char letter, const std::string& long_name, const Store& store, ArgType type)
{
	// A list store only receives values, so a list option must be ARG_REQUIRED for each occurrence
	// to carry one.
	if(long_name.empty() || (store.is_list() && type != ARG_REQUIRED))
		throw std::invalid_argument("GetOpt::add_option");

	// A letter of 0 never matches by letter. Example: adding 'v' "verbose" after 'v' "version"
	// drops "version".
	std::erase_if(options, [&](const std::unique_ptr<OptionImpl>& option) {
		return (letter && option->letter == letter) || option->long_name == long_name;
	});
	options.push_back(std::make_unique<OptionImpl>(letter, long_name, store, type));
	return *options.back();
}

GetOpt::Argument& GetOpt::add_argument(const std::string& name, const Store& store, ArgType type)
{
	if(type == ARG_NONE)
		throw std::invalid_argument("GetOpt::add_argument");

	// Optional words and lists must be assignable from the word count alone.
	bool list = store.is_list();
	// After an optional single argument only more optional singles may follow, and after a list no
	// other list and no optional argument; e.g. <a>, [<b>], then a required <c> throws.
	for(const std::unique_ptr<ArgumentImpl>& existing: arguments)
	{
		bool existing_list = existing->store->is_list();
		bool existing_optional = existing->type == ARG_OPTIONAL && !existing_list;
		if(existing_optional && (type != ARG_OPTIONAL || list))
			throw std::invalid_argument("GetOpt::add_argument");
		if(existing_list && (list || type == ARG_OPTIONAL))
			throw std::invalid_argument("GetOpt::add_argument");
	}

	arguments.push_back(std::make_unique<ArgumentImpl>(name, store, type));
	return *arguments.back();
}

GetOpt::OptionImpl& GetOpt::get_option(char letter)
{
	for(const std::unique_ptr<OptionImpl>& option: options)
		if(option->letter == letter)
			return *option;
	throw usage_error(std::string("Unknown option -") + letter);
}

GetOpt::OptionImpl& GetOpt::get_option(const std::string& long_name)
{
	for(const std::unique_ptr<OptionImpl>& option: options)
		if(option->long_name == long_name)
			return *option;
	throw usage_error("Unknown option --" + long_name);
}

void GetOpt::operator()(unsigned word_count, const char* const* command_line)
{
	std::span<const char* const> all_words(command_line, word_count);
	std::string program_name = word_count ? command_line[0] : "";
	try
	{
		parse_words(all_words);
		assign_arguments();
	}
	catch(const usage_error& error)
	{
		// A help request outranks whatever went wrong after it.
		if(!help_given)
			throw usage_error(error.what(), "Usage: " + usage(program_name, false));
	}

	// Reached on success and on a swallowed usage_error alike, so "--help" anywhere wins over any
	// parse or assignment failure.
	if(help_given)
		throw usage_error("Help for " + program_name + ":",
			"\nUsage:\n  " + usage(program_name, true) + "\n\n" + generate_help());
}

void GetOpt::parse_words(std::span<const char* const> command_line)
{
	// Starts at 1 to skip the program name; an empty word or one without a leading '-' is
	// positional.
	for(std::size_t i = 1; i < command_line.size();)
	{
		std::string_view word = command_line[i];
		if(word.empty() || word[0] != '-')
		{
			words.emplace_back(word);
			++i;
		}
		else if(word == "--")
		{
			// Everything after "--" is positional; the marker itself is not kept.
			words.insert(words.end(), command_line.begin() + i + 1, command_line.end());
			return;
		}
		else if(word.starts_with("--"))
			i += process_long(command_line.subspan(i));
		else
			i += process_short(command_line.subspan(i));
	}
}

// Single arguments take one word each while words remain; a list leaves one word for each later
// argument. Example: <src> ... <dst> with words a b c: the list ends at 3-1=2, taking a and b, and
// dst takes c.
void GetOpt::assign_arguments()
{
	std::ptrdiff_t index = 0;
	std::ptrdiff_t word_count = words.size();
	for(std::size_t i = 0; i < arguments.size(); ++i)
	{
		ArgumentImpl& argument = *arguments[i];
		// A list takes every word but one for each argument registered after it.
		std::ptrdiff_t end = index + 1;
		if(argument.store->is_list())
			end = word_count - static_cast<std::ptrdiff_t>(arguments.size() - i - 1);
		else if(end > word_count)
			end = index;

		// An argument that got no word only fails when required; optional ones are simply left
		// unwritten.
		if(end == index && argument.type == ARG_REQUIRED)
			throw usage_error(argument.name + " is required");
		for(; index < end; ++index)
			argument.process(words[index]);
	}
}

// Letters after the dash are handled in turn. A letter that takes a value and is not last consumes
// the rest of the word, so "-ofile" gives o the value "file". A last letter takes the next word
// only when ARG_REQUIRED; an ARG_OPTIONAL last letter is processed without a value.
unsigned GetOpt::process_short(std::span<const char* const> rest)
{
	const char* word = rest[0];
	for(std::size_t i = 1; word[i]; ++i)
	{
		char letter = word[i];
		OptionImpl& option = get_option(letter);
		bool last = !word[i + 1];
		if(!last)
		{
			if(option.arg_type == ARG_NONE)
				option.process();
			else
			{
				option.process(word + i + 1);
				return 1;
			}
		}
		else if(option.arg_type == ARG_REQUIRED)
		{
			if(rest.size() < 2)
				throw usage_error(std::string("-") + letter + " requires an argument");
			option.process(rest[1]);
			return 2;
		}
		else
			option.process();
	}
	return 1;
}

// "--name=value" always passes the text after '=' as the value, so an ARG_NONE option given one
// throws "takes no argument". Without '=' a required option takes the next word whatever it starts
// with.
unsigned GetOpt::process_long(std::span<const char* const> rest)
{
	std::string_view word = std::string_view(rest[0]).substr(2);
	std::size_t equals = word.find('=');
	OptionImpl& option = get_option(std::string(word.substr(0, equals)));

	if(equals != std::string_view::npos)
	{
		option.process(std::string(word.substr(equals + 1)));
		return 1;
	}
	if(option.arg_type == ARG_REQUIRED)
	{
		if(rest.size() < 2)
			throw usage_error("--" + option.long_name + " requires an argument");
		option.process(rest[1]);
		return 2;
	}
	option.process();
	return 1;
}

// Example of a non-compact line: "prog [-v|--verbose] [--out=ARG] <src> ... [<dst>]".
std::string GetOpt::usage(const std::string& program_name, bool compact) const
{
	std::string line = program_name;
	if(compact)
		line += " [options]";
	else
	{
		for(const std::unique_ptr<OptionImpl>& option: options)
		{
			line += " [";
			if(option->letter)
				line += std::string("-") + option->letter + '|';
			line += option->long_form() + ']';
		}
	}

	for(const std::unique_ptr<ArgumentImpl>& argument: arguments)
	{
		bool optional = argument->type == ARG_OPTIONAL;
		line += ' ';
		if(optional)
			line += '[';
		line += '<' + argument->name + '>';
		if(argument->store->is_list())
			line += " ...";
		if(optional)
			line += ']';
	}
	return line;
}

// Switch texts are built first so the widest one sets the help column; each line pads to width+2,
// e.g. width 10 and a 6-character switch get 6 spaces.
std::string GetOpt::generate_help() const
{
	bool any_letter = std::ranges::any_of(options, [](const std::unique_ptr<OptionImpl>& option) {
		return option->letter != 0;
	});

	std::vector<std::string> option_switches;
	for(const std::unique_ptr<OptionImpl>& option: options)
	{
		std::string prefix;
		if(option->letter)
			prefix = std::string("-") + option->letter + ", ";
		else if(any_letter)
			prefix = "    ";
		option_switches.push_back(prefix + option->long_form());
	}
	std::vector<std::string> argument_switches;
	for(const std::unique_ptr<ArgumentImpl>& argument: arguments)
		argument_switches.push_back('<' + argument->name + '>');

	std::size_t width = 0;
	for(const std::vector<std::string>* switches: {&option_switches, &argument_switches})
		for(const std::string& text: *switches)
			width = std::max(width, text.size());

	auto line = [width](const std::string& switch_text, const std::string& help) {
		return format("  %s%s%s\n", switch_text, std::string(width + 2 - switch_text.size(), ' '), help);
	};

	std::string listing = "Options:\n";
	for(std::size_t i = 0; i < options.size(); ++i)
		listing += line(option_switches[i], options[i]->help);
	if(!arguments.empty())
	{
		listing += "\nArguments:\n";
		for(std::size_t i = 0; i < arguments.size(); ++i)
			listing += line(argument_switches[i], arguments[i]->help);
	}
	return listing;
}

// The store is cloned, so the Store passed to add_option may be a temporary; the clone writes the
// same variable.
GetOpt::OptionImpl::OptionImpl(char option_letter, const std::string& name, const Store& value_store, ArgType type):
	letter(option_letter),
	long_name(name),
	arg_type(type),
	store(value_store.clone())
{ }

GetOpt::OptionImpl& GetOpt::OptionImpl::set_help(const std::string& text)
{
	help = text;
	return *this;
}

GetOpt::OptionImpl& GetOpt::OptionImpl::set_help(const std::string& text, const std::string& value_name)
{
	help = text;
	metavar = value_name;
	return *this;
}

GetOpt::OptionImpl& GetOpt::OptionImpl::bind_seen_count(unsigned& counter)
{
	external_count = &counter;
	return *this;
}

// The bound counter receives the running total, not an increment.
void GetOpt::OptionImpl::count_seen()
{
	++seen_count;
	if(external_count)
		*external_count = seen_count;
}

template<typename F>
void GetOpt::OptionImpl::feed_store(F&& feed)
{
	try
	{
		feed();
	}
	catch(const std::exception& error)
	{
		throw usage_error("Invalid argument for --" + long_name + " (" + error.what() + ")");
	}
}

// The ARG_REQUIRED check comes before counting; a value the store later rejects has still been
// counted.
void GetOpt::OptionImpl::process()
{
	if(arg_type == ARG_REQUIRED)
		throw usage_error("--" + long_name + " requires an argument");
	count_seen();
	feed_store([this] { store->set(); });
}

void GetOpt::OptionImpl::process(const std::string& value)
{
	if(arg_type == ARG_NONE)
		throw usage_error("--" + long_name + " takes no argument");
	count_seen();
	feed_store([&] { store->store(value); });
}

// Example: "--out=ARG" for ARG_REQUIRED, "--level[=ARG]" for ARG_OPTIONAL, plain "--name" for
// ARG_NONE.
std::string GetOpt::OptionImpl::long_form() const
{
	std::string text = "--" + long_name;
	if(arg_type == ARG_OPTIONAL)
		text += "[=" + metavar + ']';
	else if(arg_type == ARG_REQUIRED)
		text += '=' + metavar;
	return text;
}

GetOpt::ArgumentImpl::ArgumentImpl(const std::string& argument_name, const Store& value_store, ArgType arg_type):
	name(argument_name),
	type(arg_type),
	store(value_store.clone())
{ }

GetOpt::ArgumentImpl& GetOpt::ArgumentImpl::set_help(const std::string& text)
{
	help = text;
	return *this;
}

// Store failures become usage_error "Invalid <name> (reason)".
void GetOpt::ArgumentImpl::process(const std::string& word)
{
	try
	{
		store->store(word);
	}
	catch(const std::exception& error)
	{
		throw usage_error("Invalid " + name + " (" + error.what() + ")");
	}
}

} // namespace Vyn
