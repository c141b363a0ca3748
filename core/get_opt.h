// Command-line parser: options and positional arguments written into the caller's variables.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "core/usage_error.h"
#include "strings/text_converter.h"

namespace Vyn {

// Parses a command line into caller-owned variables. Every problem with the command line, and a
// help request (the built-in "--help"), throws usage_error with the text to print beside it.
class GetOpt
{
public:
	enum ArgType
	{
		ARG_NONE = 0,     // the option takes no value
		ARG_OPTIONAL = 1, // a value may be attached to the option's own word
		ARG_REQUIRED = 2  // a value must be given, attached or in the next word
	};

	// One registered option, handed back by add_option for chained configuration.
	class Option
	{
	public:
		virtual ~Option() = default;
		virtual Option& set_help(const std::string& help) = 0;
		// Also sets the word that stands for the value in the usage and help texts.
		virtual Option& set_help(const std::string& help, const std::string& metavar) = 0;
		// The counter is written each time the option is processed; the caller zeroes it first.
		virtual Option& bind_seen_count(unsigned& counter) = 0;
		virtual unsigned get_seen_count() const = 0;
	};

	// One registered positional argument.
	class Argument
	{
	public:
		virtual ~Argument() = default;
		virtual Argument& set_help(const std::string& help) = 0;
	};

	// A value sink. A store that cannot take a value throws an exception derived from std::exception.
	class Store
	{
	public:
		virtual ~Store() = default;
		// A new store writing into the same variable.
		virtual std::unique_ptr<Store> clone() const = 0;
		// Whether the store accepts any number of values.
		virtual bool is_list() const = 0;
		// The option was given without a value.
		virtual void set() = 0;
		// The option or argument was given a value.
		virtual void store(const std::string& value) = 0;
	};

	// Writes into one variable of type T, which must outlive the parser. A value is read with the
	// default text conversion; an option without a value sets a bool to true and leaves others alone.
	template<typename T>
	class SimpleStore: public Store
	{
	public:
		explicit SimpleStore(T& variable): target(variable) { }

		std::unique_ptr<Store> clone() const override { return std::make_unique<SimpleStore>(target); }
		bool is_list() const override { return false; }

		void set() override
		{
			if constexpr(std::is_same_v<T, bool>)
				target = true;
		}

		void store(const std::string& value) override { TextConverter(value) >> target; }

	private:
		T& target;
	};

	GetOpt();
	~GetOpt();
	GetOpt(const GetOpt &) = delete;
	GetOpt& operator=(const GetOpt &) = delete;

	// Registers an option with a letter (0 for none) and a long name, replacing every option that has
	// the same letter or long name. Throws std::invalid_argument for an empty long name, or for a list
	// store on an option that is not ARG_REQUIRED.
	Option& add_option(char letter, const std::string& long_name, const Store& store, ArgType type);

	// Registers a positional argument. Throws std::invalid_argument for ARG_NONE or for an order of
	// optional and list arguments that cannot be assigned unambiguously.
	Argument& add_argument(const std::string& name, const Store& store, ArgType type);

	// Parses the words; the first is the program name. Returns when parsing succeeds and no help was
	// asked for; otherwise throws usage_error. Values stored before a failure stay stored.
	void operator()(unsigned word_count, const char* const* words);

	// The usage line without "Usage: ": every option in full, or " [options]" when compact.
	std::string usage(const std::string& program_name, bool compact) const;

	// The listing of options and arguments with their help texts, ending with a newline.
	std::string generate_help() const;

	class OptionImpl;
	class ArgumentImpl;

	// The option with this letter or long name; throws usage_error "Unknown option -x" or
	// "Unknown option --name" with an empty help text.
	OptionImpl& get_option(char letter);
	OptionImpl& get_option(const std::string& long_name);

private:
	void parse_words(std::span<const char* const> command_line);
	void assign_arguments();
	// Each handles the option word at the front of the rest of the command line and returns the
	// number of words it used (1 or 2).
	unsigned process_short(std::span<const char* const> rest);
	unsigned process_long(std::span<const char* const> rest);

	bool help_given = false;
	std::vector<std::unique_ptr<OptionImpl>> options;
	std::vector<std::unique_ptr<ArgumentImpl>> arguments;
	std::vector<std::string> words;
};

// The record of one registered option.
class GetOpt::OptionImpl: public GetOpt::Option
{
public:
	OptionImpl(char letter, const std::string& long_name, const Store& store, ArgType type);

	OptionImpl& set_help(const std::string& help) override;
	OptionImpl& set_help(const std::string& help, const std::string& metavar) override;
	OptionImpl& bind_seen_count(unsigned& counter) override;
	unsigned get_seen_count() const override { return seen_count; }

	// The option was given without a value; an ARG_REQUIRED option throws usage_error.
	void process();
	// The option was given a value; an ARG_NONE option throws usage_error, and so does a store
	// that rejects the value.
	void process(const std::string& value);

	// "--name", followed by the value placeholder that the type asks for.
	std::string long_form() const;

	char letter;
	std::string long_name;
	ArgType arg_type;
	unsigned seen_count = 0;
	unsigned* external_count = nullptr;
	std::string help;
	std::string metavar = "ARG";
	std::unique_ptr<Store> store;

private:
	void count_seen();
	// Runs a store call; a rejected value becomes usage_error naming the option.
	template<typename F>
	void feed_store(F&& feed);
};

// The record of one registered positional argument.
class GetOpt::ArgumentImpl: public GetOpt::Argument
{
public:
	ArgumentImpl(const std::string& name, const Store& store, ArgType type);

	ArgumentImpl& set_help(const std::string& help) override;

	// Hands the word to the store; a rejected word throws usage_error.
	void process(const std::string& word);

	std::string name;
	ArgType type;
	std::string help;
	std::unique_ptr<Store> store;
};

} // namespace Vyn
