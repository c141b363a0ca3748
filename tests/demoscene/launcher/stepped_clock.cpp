// The demo framework's clock for a launcher child: each reading is 50 ms after
// the one before, so the countdown and the start delay pass in a few ticks.
#include "demoscene/detail/steady_clock.h"

namespace Vyn::DemoScene::Detail {

Time::Instant steady_now()
{
	static long long now = 1000000;
	now += 50000;
	return Time::Instant(now);
}

} // namespace Vyn::DemoScene::Detail
