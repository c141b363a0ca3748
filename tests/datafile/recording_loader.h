// Test helper: a loader that writes down every statement its actions receive, direct or parsed.
#pragma once

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "datafile/argument_list.h"
#include "datafile/loader.h"
#include "datafile/loader_action.h"
#include "datafile/statement.h"

namespace DataFileTest {

/* Each statement appears as "keyword arg arg", its sub-statements in braces
after it, entries ended by "; "; a top-level load ends with "finish". */
class RecordingLoader: public Vyn::DataFile::Loader
{
public:
	// The keyword an action is registered under and the signature that action reports; the
	// signature is not compared with the arguments here.
	struct Key
	{
		std::string keyword;
		std::string signature;
	};

	// Read only on the loader whose action is running; child loaders are built with the default
	// true, so only the top level can turn descent off.
	bool descend = true;

private:
	class Record: public Vyn::DataFile::LoaderAction
	{
	public:
		std::string keyword;
		std::string signature;

		Record(const Key& key): keyword(key.keyword), signature(key.signature) { }

		// Each parsed argument is printed after a space according to its letter; letters other
		// than b, e, f, i and s add nothing.
		void execute(Vyn::DataFile::Loader& loader, const Vyn::DataFile::Statement& statement) const override
		{
			std::ostringstream args;
			for(const Vyn::DataFile::Value& value: statement.args)
				switch(value.signature)
				{
				case 'b': args << ' ' << (value.data.value<bool>() ? "true" : "false"); break;
				case 'e': args << ' ' << value.data.value<Vyn::DataFile::Symbol>().name; break;
				case 'f': args << ' ' << value.data.value<double>(); break;
				case 'i': args << ' ' << value.data.value<long long>(); break;
				case 's': args << ' ' << value.data.value<std::string>(); break;
				}
			record(loader, args.str());
		}

		void execute(Vyn::DataFile::Loader& loader, const Vyn::DataFile::ArgumentList& list) const override
		{
			std::ostringstream args;
			for(unsigned i = 0; i<list.size(); ++i)
				switch(list.letter(i))
				{
				case 'b': args << ' ' << (list.get<bool>(i) ? "true" : "false"); break;
				case 'f': args << ' ' << list.get<double>(i); break;
				case 'i': args << ' ' << list.get<long long>(i); break;
				case 'e':
				// Direct arguments with letter e are read as strings and printed like s.
				case 's': args << ' ' << list.get<std::string>(i); break;
				}
			record(loader, args.str());
		}

		std::string get_signature() const override { return signature; }

	private:
		void record(Vyn::DataFile::Loader& loader, const std::string& args) const
		{
			// The reference cast throws std::bad_cast if the loader is not a RecordingLoader.
			RecordingLoader& recorder = dynamic_cast<RecordingLoader&>(loader);
			std::string& log = *recorder.log;
			log += keyword+args;
			if(recorder.descend)
			{
				// If the sub-load appends nothing, the " { " just added is cut off again, so a
				// statement without children prints as "keyword args; ".
				const std::size_t mark = log.size();
				log += " { ";
				// The child shares the keys and the log, so sub-statements are written into the
				// same string.
				RecordingLoader child(recorder.keys, recorder.log);
				recorder.load_sub_with(child);
				if(log.size()==mark+3)
					log.resize(mark);
				else
					log += "}";
			}
			log += "; ";
		}
	};

	std::vector<Key> keys;
	// Shared between the top loader and all its children, so every level appends to one text.
	std::shared_ptr<std::string> log;
	// True for children, so only the top-level loader appends "finish" when its load ends.
	bool nested;

public:
	explicit RecordingLoader(std::initializer_list<Key> k): RecordingLoader(k, std::make_shared<std::string>(), false) { }

	const std::string& text() const { return *log; }

private:
	// Registers one Record per key, so children accept exactly the keywords of their parent.
	RecordingLoader(const std::vector<Key>& k, const std::shared_ptr<std::string>& l, bool n = true):
		keys(k), log(l), nested(n)
	{
		for(const Key& key: keys)
			add(key.keyword, new Record(key));
	}

	void finish() override
	{
		if(!nested)
			*log += "finish";
	}
};

} // namespace DataFileTest
