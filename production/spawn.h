// The production's sequence action that puts an object instance into a scene for its segment.
#pragma once

#include <string>

#include "datafile/object_loader.h"
#include "demoscene/action.h"

namespace Vyn::GL {
class AnimatedObject;
class Scene;
}

class Velvetmoor2019;

// The instance is in the scene from the start of the segment to its end.
class Spawn: public Vyn::DemoScene::Action
{
public:
	/* "object" NAME: a new instance of the collection's GL::Object of that
	name, kept by the demo (the collection's lookup failure otherwise);
	"instance" NAME: names the instance made by an earlier statement, else
	takes the demo's instance of that name (none: null); "scene" NAME: the
	demo's thing of that name, added as a GL::Scene* (key_error,
	type_mismatch otherwise).  Statements apply in the order written. */
	class Loader: public Vyn::DataFile::DerivedObjectLoader<Spawn, Vyn::DemoScene::Action::Loader>
	{
	private:
		Velvetmoor2019& production;

	public:
		// Throws std::logic_error "Spawn::Loader" when the demo is not a Velvetmoor2019.
		Loader(Spawn& action, Vyn::DemoScene::Demo& demo);

	private:
		void instance(const std::string& name);
		void object(const std::string& name);
		void scene(const std::string& name);
	};

private:
	Vyn::GL::AnimatedObject* instance = nullptr;
	Vyn::GL::Scene* scene = nullptr;

public:
	Spawn() = default;

	// Throws std::logic_error "null instance", then "null scene".
	void validate() const override;
	void start(float beat, float length) override;
	void end(float beat) override;
};
