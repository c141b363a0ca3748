// The production's sequence action that puts an object instance into a scene for its segment.
#include "production/spawn.h"

#include <memory>
#include <stdexcept>

#include "datafile/collection.h"
#include "demoscene/demo.h"
#include "gl/animation/animated_object.h"
#include "gl/object.h"
#include "gl/scene.h"
#include "production/velvetmoor2019.h"

using namespace Vyn;

namespace {

// The loader needs the production's own demo for its object registry, so a demo of any other type
// throws while the loader is being built, before any statement is registered.
Velvetmoor2019& production_demo(DemoScene::Demo& demo)
{
	auto* production = dynamic_cast<Velvetmoor2019*>(&demo);
	if(!production)
		throw std::logic_error("Spawn::Loader");
	return *production;
}

}

void Spawn::validate() const
{
	if(!instance)
		throw std::logic_error("null instance");
	if(!scene)
		throw std::logic_error("null scene");
}

// The beat and length are unused: the instance joins the scene when the segment starts and is
// removed by end. validate has already ruled out a null instance or scene.
void Spawn::start(float, float)
{
	scene->add(*instance);
}

void Spawn::end(float)
{
	scene->remove(*instance);
}


Spawn::Loader::Loader(Spawn& action, DemoScene::Demo& demo_):
	DataFile::DerivedObjectLoader<Spawn, DemoScene::Action::Loader>(action, demo_),
	production(production_demo(demo_))
{
	add("instance", &Loader::instance);
	add("object", &Loader::object);
	add("scene", &Loader::scene);
}

// After an "object" statement, this only gives that instance a name. add_object sees that the demo
// already holds the pointer and does not take it twice. Otherwise the name is looked up, and an
// unknown name leaves null for validate to report.
void Spawn::Loader::instance(const std::string& name)
{
	if(derived.instance)
		production.add_object(name, derived.instance);
	else
		derived.instance = production.get_object(name);
}

// The demo keeps every instance, named or not, until it is destroyed.
void Spawn::Loader::object(const std::string& name)
{
	const GL::Object& object = demo.get_resources().get<GL::Object>(name);
	// keep_object gives ownership to the demo and returns the raw pointer, so the action never
	// owns what it adds to the scene.
	derived.instance = production.keep_object(std::make_unique<GL::AnimatedObject>(object));
}

void Spawn::Loader::scene(const std::string& name)
{
	derived.scene = demo.get_thing<GL::Scene>(name);
}
