// The demo framework's clock for a launcher child: it stands still until the
// launcher has handled a key press or the close button, so that the countdown
// cannot end first; from then on each reading is 50 ms after the one before.
#include "demoscene/detail/steady_clock.h"
#include "tests/demoscene/launcher/launcher_input_handled.h"

namespace Vyn::DemoScene::Detail {

Time::Instant steady_now()
{
	static long long now = 1000000;
	if(Test::launcher_input_handled)
		now += 50000;
	return Time::Instant(now);
}

} // namespace Vyn::DemoScene::Detail
