// A resource whose load follows a script of steps, for the resource manager's tests.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/semaphore.h"
#include "core/time_utils.h"
#include "datafile/builtin_source.h"
#include "datafile/collection.h"
#include "gl/resource.h"
#include "gl/resource_manager.h"
#include "gl/resource_manager_entry.h"
#include "gl/resource_observer.h"
#include "io/seekable.h"

namespace Vyn::GL::Testing {

/* One character per step of the load, the last of which completes it:
  'a' a step on the loading thread,      'm' a step on the main thread,
  'x' a loading-thread step that throws, 'X' a main-thread step that throws,
  'i' a loading-thread step that throws an int,
  'g' a loading-thread step that waits until the resource's gate opens,
  'w' a main-thread step that takes 20 ms. */
class FakeResource: public Resource
{
public:
	std::string script;
	std::uint64_t size;
	int priority = 0;
	// Give no loader.
	bool no_loader = false;
	// Names of resources in the order their loads began, shared by a test.
	std::vector<std::string>* begin_log = nullptr;
	std::string name;

	// Set by the steps.
	std::atomic<bool> contents = false;
	std::string text;
	std::atomic<int> steps_run = 0;
	// Steps of the kinds that run on the main thread.
	int main_steps_run = 0;
	std::vector<std::thread::id> step_threads;
	Semaphore gate{1};
	Semaphore gate_reached{1};

	// Main-thread counts.
	int unloads = 0;
	int loaders_alive = 0;

	FakeResource(const std::string& n, const std::string& s, std::uint64_t bytes = 100):
		script(s), size(bytes), name(n)
	{ }

	~FakeResource() override
	{
		set_manager(nullptr);
	}

	int get_load_priority() const override { return priority; }

	AsyncLoader* load(IO::Seekable& stream, const ImageSettings*) override;

	std::uint64_t get_data_size() const override { return contents ? size : 0; }

	void unload() override
	{
		contents = false;
		++unloads;
	}

private:
	class Loader;
};

class FakeResource::Loader: public Resource::AsyncLoader
{
private:
	FakeResource& resource;
	IO::Seekable& stream;
	std::size_t phase = 0;

public:
	Loader(FakeResource& r, IO::Seekable& s): resource(r), stream(s) { ++resource.loaders_alive; }
	~Loader() override { --resource.loaders_alive; }

	bool needs_main_thread() const override
	{
		const char kind = resource.script[phase];
		return kind=='m' || kind=='X' || kind=='w';
	}

	bool step() override
	{
		resource.step_threads.push_back(std::this_thread::get_id());
		++resource.steps_run;
		if(needs_main_thread())
			++resource.main_steps_run;
		if(phase==0)
			read_text();
		switch(resource.script[phase])
		{
		case 'x':
		case 'X':
			throw std::runtime_error("bad data");
		case 'i':
			throw 7;
		case 'g':
			resource.gate_reached.signal();
			resource.gate.wait();
			break;
		case 'w':
			Time::sleep(20*Time::msec);
			break;
		}
		if(++phase<resource.script.size())
			return false;
		resource.contents = true;
		return true;
	}

private:
	void read_text()
	{
		char buffer[64];
		resource.text.assign(buffer, stream.read(buffer, sizeof(buffer)));
	}
};

inline Resource::AsyncLoader* FakeResource::load(IO::Seekable& stream, const ImageSettings*)
{
	if(begin_log)
		begin_log->push_back(name);
	if(no_loader)
		return nullptr;
	return new Loader(*this, stream);
}

// Writes "loaded <name>", "unloaded <name>" and "removed <name>".
class RecordingObserver: public ResourceObserver
{
public:
	std::vector<std::string> events;

	void resource_loaded(Resource& r) override { record("loaded", r); }
	void resource_unloaded(Resource& r) override { record("unloaded", r); }
	void resource_removed(Resource& r) override { record("removed", r); }

private:
	void record(const std::string& event, Resource& r)
	{
		events.push_back(event+" "+static_cast<FakeResource&>(r).name);
	}
};

// A collection whose files hold their own names.
class FakeFiles
{
private:
	DataFile::BuiltinSource source;
	std::vector<std::unique_ptr<std::string>> names;

public:
	DataFile::Collection collection;

	FakeFiles() { collection.add_source(source); }

	void add(const std::string& name)
	{
		names.push_back(std::make_unique<std::string>(name));
		source.add_object(name, names.back()->c_str());
	}
};

} // namespace Vyn::GL::Testing
