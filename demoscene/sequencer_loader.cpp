// The keyword handlers of sequence files.
#include "demoscene/sequencer_loader.h"

#include <stdexcept>

#include "core/scoped_assign.h"

namespace Vyn::DemoScene {

Sequencer::Loader::Loader(Sequencer& sequencer, Demo& demo_):
	DataFile::ObjectLoader<Sequencer>(sequencer),
	demo(demo_)
{
	// Each keyword of a sequence file is bound to its handler here.
	add("base", &Loader::shift_base);
	add("define_action", &Loader::define_action);
	add("instant", &Loader::instant);
	add("repeat", &Loader::repeat);
	add("segment", &Loader::segment);
}

void Sequencer::Loader::shift_base(float offset)
{
	// Nested statements see their beats shifted by offset on top of the enclosing base.
	ScopedAssign<float> shifted(base, base+offset);
	load_sub_with(*this);
}

void Sequencer::Loader::define_action(const std::string& name)
{
	ActionDefLoader loader(obj, demo);
	load_sub_with(loader);
	// A definition that yields no action removes the name, so a later apply of that name throws
	// key_error; actions already defined stay owned by the sequencer.
	if(std::unique_ptr<Action> defined = loader.take_action())
		obj.set_named_action(name, std::move(defined));
	else
		obj.named_actions.erase(name);
}

void Sequencer::Loader::instant(float beat)
{
	// A zero-length segment at the shifted beat.
	SegmentLoader loader(obj, base+beat, base+beat, demo);
	load_sub_with(loader);
}

void Sequencer::Loader::repeat(float start, float interval, long long count)
{
	// The count is bounded across all repeats of this loader; comparing against
	// max_repeat_passes-repeat_passes avoids overflowing the sum.
	if(count<0 || count>max_repeat_passes-repeat_passes)
		throw std::runtime_error("repeat count out of range");
	repeat_passes += count;
	keep_sub_statements();

	const float outer = base;
	for(long long i=0; i<count; ++i)
	{
		// Each pass is computed from the outer base, so float error does not build up: with start
		// 8 and interval 4 the passes begin at 8, 12 and 16.
		ScopedAssign<float> shifted(base, (outer+start)+static_cast<float>(i)*interval);
		load_sub_with(*this);
	}
}

void Sequencer::Loader::segment(float start, float end)
{
	SegmentLoader loader(obj, base+start, base+end, demo);
	load_sub_with(loader);
}


Sequencer::SegmentLoader::SegmentLoader(Sequencer& sequencer, float start, float end, Demo& demo_):
	DataFile::ObjectLoader<Sequencer>(sequencer),
	start_beat(start),
	end_beat(end),
	demo(demo_)
{
	add("apply", &SegmentLoader::apply);
	// A segment accepts "apply" and the keyword of every registered action type.
	for(const auto& [keyword, type]: sequencer.get_action_types())
		add(keyword, type->get_segment_loader_func());
}

void Sequencer::SegmentLoader::apply(const std::string& name)
{
	// The named action is shared, so several segments may run the same action object.
	obj.add_action(obj.get_named_action(name), start_beat, end_beat);
}


Sequencer::ActionDefLoader::ActionDefLoader(Sequencer& sequencer, Demo& demo_):
	DataFile::ObjectLoader<Sequencer>(sequencer),
	demo(demo_)
{
	for(const auto& [keyword, type]: sequencer.get_action_types())
		add(keyword, type->get_definition_loader_func());
}

void Sequencer::ActionDefLoader::finish()
{
	// Validation runs only when the block actually produced an action.
	if(loaded_action)
		loaded_action->validate();
}

} // namespace Vyn::DemoScene
