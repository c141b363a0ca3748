// The application class template of a demo production.
#pragma once

#include "core/registered_application.h"
#include "demoscene/launcher_base.h"

namespace Vyn::DemoScene {

/* class App: public Launcher<App> makes App the program's one application;
App supplies get_resources and create_demo. The application's name is the
base name of the program path (the window's title). */
template<typename App>
class Launcher: public RegisteredApplication<App>, public LauncherBase
{
protected:
	Launcher(int argc, char** argv):
		RegisteredApplication<App>(),
		LauncherBase(argc, argv)
	{ }

public:
	// Starts as LauncherBase::main, then runs the main loop; returns its exit code.
	int main() override
	{
		LauncherBase::main();
		return Application::main();
	}

	void tick() override
	{
		LauncherBase::tick();
	}

	void exit(int code) override
	{
		Application::exit(code);
	}
};

} // namespace Vyn::DemoScene
