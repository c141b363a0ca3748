// The application side of a demo production.
#pragma once

namespace Vyn::DemoScene {

class LauncherBase
{
public:
	// The parsed command line (demoscene/options.h).
	class Options;
};

} // namespace Vyn::DemoScene
