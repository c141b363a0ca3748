// The sequence action that shows a stage in a view.
#pragma once

#include "datafile/object_loader.h"
#include "demoscene/action.h"
#include "demoscene/stage.h"

namespace Vyn::DemoScene {

/* At its start the view shows the stage's pipeline through the stage's
camera; the pipeline is built first when the stage was last shown in another
view or never. */
class Stage::UseInView: public Action
{
public:
	/* "stage" NAME: the demo's thing of that name, added as a Stage*; "view"
	NAME: one added as a GL::View*. Throws key_error for an unknown name and
	type_mismatch for a thing of another type. */
	class Loader: public DataFile::DerivedObjectLoader<UseInView, Action::Loader>
	{
	public:
		Loader(UseInView& action, Demo& demo);

	private:
		void stage(const std::string& name);
		void view(const std::string& name);
	};

private:
	GL::View* view = nullptr;
	Stage* stage = nullptr;

public:
	UseInView() = default;
	UseInView(GL::View& view, Stage& stage);

	// Throws std::logic_error "null view", then "null stage".
	void validate() const override;
	// Throws std::logic_error "null pipeline" when the stage builds none.
	void start(float beat, float length) override;
};

} // namespace Vyn::DemoScene
