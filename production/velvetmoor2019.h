// The production's demo: the main stage, the fade overlay over it, the named objects and the sequence.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "demoscene/demo.h"
#include "demoscene/fade_overlay.h"
#include "production/main_stage.h"

namespace Vyn::GL { class AnimatedObject; }

class Resources;

/* Builds the main stage ("main_stage") and the overlay ("top_fade", opaque
black at first), adds the "spawn" action type, sets 90 beats per minute and
loads "velvetmoor2019.seq". Objects of "objects/" names are the demo's; they
are deleted first, in the order they were added, while the stage, the
overlay and the animation player still exist. */
class Velvetmoor2019: public Vyn::DemoScene::Demo
{
private:
	std::vector<std::unique_ptr<Vyn::GL::AnimatedObject>> objects;
	Vyn::DemoScene::FadeOverlay fade_overlay;
	MainStage main_stage;

public:
	/* The resources must outlive the demo. Throws IO::file_not_found when no
	source has "velvetmoor2019.seq", the data-file error of a bad sequence,
	and what the stage and the overlay throw for missing items. */
	Velvetmoor2019(Vyn::Graphics::Window& window, Vyn::Graphics::GLContext& context, Resources& resources);
	~Velvetmoor2019() override;

	// Starts "Quilby.mp3" on the first frame that has music enabled, then
	// makes the frame.
	void tick() override;

	// The object of the thing "objects/" + name; null when there is none or
	// the thing holds something else.
	Vyn::GL::AnimatedObject* get_object(const std::string& name) const;
	/* Stores the object as the thing "objects/" + name, replacing a thing of
	that name, and takes it over; an object the demo holds already only gets
	the further name. */
	void add_object(const std::string& name, Vyn::GL::AnimatedObject* object);
	// Takes over an object that no name reaches; returns it.
	Vyn::GL::AnimatedObject* keep_object(std::unique_ptr<Vyn::GL::AnimatedObject> object);
};
