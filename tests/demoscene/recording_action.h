// Test helper: an action that writes down every call the sequencer makes to it.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "demoscene/action.h"

namespace DemoSceneTest {

using Calls = std::vector<std::string>;

// Each call as "name operation args", in the shortest form that reads back.
class RecordingAction: public Vyn::DemoScene::Action
{
private:
	std::string name;
	Calls& calls;

public:
	RecordingAction(const std::string& n, Calls& c): name(n), calls(c) { }

	void validate() const override { }
	void start(float beat, float length) override { record("start", beat, length); }
	void beat(int beat) override { record("beat", beat); }
	void tick(float beat, float delta) override { record("tick", beat, delta); }
	void end(float beat) override { record("end", beat); }

private:
	template<typename... Args>
	void record(const char* operation, const Args&... args)
	{
		std::ostringstream text;
		text << name << ' ' << operation;
		((text << ' ' << args), ...);
		calls.push_back(text.str());
	}
};

// The calls whose text contains the word.
inline Calls calls_with(const Calls& calls, const std::string& word)
{
	Calls found;
	for(const std::string& call: calls)
		if((' '+call+' ').find(' '+word+' ')!=std::string::npos)
			found.push_back(call);
	return found;
}

// The calls without the beat notifications.
inline Calls calls_without_beats(const Calls& calls)
{
	Calls found;
	for(const std::string& call: calls)
		if(call.find(" beat ")==std::string::npos)
			found.push_back(call);
	return found;
}

} // namespace DemoSceneTest
