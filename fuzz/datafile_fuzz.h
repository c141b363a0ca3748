// What every data-file fuzz target does with its input: parse it whole, then load it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "datafile/argument_list.h"
#include "datafile/loader.h"
#include "datafile/loader_action.h"
#include "datafile/parser.h"
#include "datafile/statement.h"
#include "io/memory.h"

namespace VynFuzz {

using namespace Vyn::DataFile;

// A loader that takes the usual keywords with any common signature and descends into every block.
class AnyLoader: public Loader
{
private:
	// Accepts a statement of one signature and reads every argument at the type its letter names.
	// It then loads the statement's block with a fresh AnyLoader, so nested blocks are followed to
	// any depth.
	class Descend: public LoaderAction
	{
	public:
		std::string signature;

		explicit Descend(const std::string& s): signature(s) { }

		void execute(Loader& loader, const Statement& statement) const override
		{
			for(const Value& value: statement.args)
				touch(value);
			AnyLoader sub;
			loader.load_sub_with(sub);
		}

		// The same work for a statement that arrives as an ArgumentList.
		void execute(Loader& loader, const ArgumentList& args) const override
		{
			for(unsigned i = 0; i<args.size(); ++i)
				touch(args, i);
			AnyLoader sub;
			loader.load_sub_with(sub);
		}

		std::string get_signature() const override { return signature; }

	private:
		// Letters other than the five listed are passed over without reading.
		static void touch(const Value& value)
		{
			switch(value.signature)
			{
			case 'b': value.data.value<bool>(); break;
			case 'e': value.data.value<Symbol>(); break;
			case 'f': value.data.value<double>(); break;
			case 'i': value.data.value<long long>(); break;
			case 's': value.data.value<std::string>(); break;
			}
		}

		static void touch(const ArgumentList& args, unsigned i)
		{
			switch(args.letter(i))
			{
			case 'b': args.get<bool>(i); break;
			case 'f': args.get<double>(i); break;
			case 'i': args.get<long long>(i); break;
			// Here a symbol is read as a string, where the Value overload reads it as a Symbol.
			case 'e':
			case 's': args.get<std::string>(i); break;
			}
		}
	};

public:
	AnyLoader()
	{
		// Ten keywords times fifteen signatures give 150 actions. A statement with one of these
		// keywords and one of these argument shapes therefore finds an action.
		for(const char* keyword: { "a", "b", "c", "k", "pass", "color", "name", "[]", "a[]", "a[][]" })
			for(const char* signature: { "", "i", "f", "s", "b", "e", "ii", "ff", "fff", "ffff", "is", "si", "i*", "f*", "s*" })
				add(keyword, new Descend(signature));
	}
};

inline void parse_whole(const std::string& bytes)
{
	// Each pass has its own stream, so load_whole starts again from the first byte.
	Vyn::IO::Memory stream(bytes.data(), bytes.size());
	Parser parser(stream, "fuzz");
	// Statements are parsed and dropped until the parser tests false or throws.
	while(parser)
		parser.parse(true);
}

inline void load_whole(const std::string& bytes)
{
	Vyn::IO::Memory stream(bytes.data(), bytes.size());
	Parser parser(stream, "fuzz");
	AnyLoader loader;
	loader.load(parser);
}

// Data-file errors are expected; anything else escaping is a finding.
inline void run(const std::string& bytes)
{
	try
	{
		parse_whole(bytes);
	}
	catch(const std::exception&)
	{ }
	// A separate try, so input the plain parse rejects still reaches the loader.
	try
	{
		load_whole(bytes);
	}
	catch(const std::exception&)
	{ }
}

} // namespace VynFuzz
