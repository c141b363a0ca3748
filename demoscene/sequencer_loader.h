// Reading a sequence file into a sequencer: the file's keywords, a segment's actions and a named definition.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "datafile/object_loader.h"
#include "demoscene/sequencer.h"

namespace Vyn::DemoScene {

/* Every beat in the file is relative to the current base. "base" and
"repeat" shift their blocks in time and load them with this same loader;
"segment" and "instant" load a block of actions over a beat range;
"define_action" names one action for later "apply" statements. Errors of the
handlers reach the data-file loader, which adds the file and line. */
class Sequencer::Loader: public DataFile::ObjectLoader<Sequencer>
{
public:
	// Passes of "repeat" blocks, nested ones included, allowed in one file.
	static constexpr long long max_repeat_passes = 1000000;

private:
	Demo& demo;
	float base = 0;
	long long repeat_passes = 0;

public:
	Loader(Sequencer& sequencer, Demo& demo);

private:
	void shift_base(float offset);
	// An empty definition leaves the name undefined.
	void define_action(const std::string& name);
	void instant(float beat);
	// Throws std::runtime_error "repeat count out of range" for a negative
	// count or one that would take the file past max_repeat_passes.
	void repeat(float start, float interval, long long count);
	void segment(float start, float end);
};

// The statements of one segment: "apply" and one keyword per registered
// action type, as the registry stood when the loader was made.
class Sequencer::SegmentLoader: public DataFile::ObjectLoader<Sequencer>
{
private:
	float start_beat;
	float end_beat;
	Demo& demo;

public:
	SegmentLoader(Sequencer& sequencer, float start_beat, float end_beat, Demo& demo);

	// Loads a new T from the statement's block, validates it and schedules it
	// over the segment; the sequencer keeps it.
	template<typename T>
	void action()
	{
		std::unique_ptr<T> loaded = std::make_unique<T>();
		typename T::Loader loader(*loaded, demo);
		load_sub_with(loader);
		loaded->validate();
		Action& scheduled = *loaded;
		obj.add_owned_action(std::move(loaded));
		obj.add_action(scheduled, start_beat, end_beat);
	}

private:
	// Throws key_error for a name without a definition.
	void apply(const std::string& name);
};

// The block of a "define_action": exactly one action keyword.
class Sequencer::ActionDefLoader: public DataFile::ObjectLoader<Sequencer>
{
private:
	Demo& demo;
	std::unique_ptr<Action> loaded_action;

public:
	ActionDefLoader(Sequencer& sequencer, Demo& demo);

	// Throws std::runtime_error "Only one action per definition is allowed"
	// when the block already had an action.
	template<typename T>
	void action()
	{
		if(loaded_action)
			throw std::runtime_error("Only one action per definition is allowed");
		std::unique_ptr<T> loaded = std::make_unique<T>();
		typename T::Loader loader(*loaded, demo);
		load_sub_with(loader);
		loaded_action = std::move(loaded);
	}

	// The defined action, or null when the block had none.
	std::unique_ptr<Action> take_action() { return std::move(loaded_action); }

protected:
	void finish() override;
};

template<typename T>
class Sequencer::RegisteredActionType: public RegisteredAction
{
public:
	DefinitionLoaderFunc get_definition_loader_func() const override
	{
		return &ActionDefLoader::template action<T>;
	}

	SegmentLoaderFunc get_segment_loader_func() const override
	{
		return &SegmentLoader::template action<T>;
	}
};

} // namespace Vyn::DemoScene
