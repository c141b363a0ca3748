// The standard library's steady clock in microseconds.
#include "demoscene/detail/steady_clock.h"

#include <chrono>

namespace Vyn::DemoScene::Detail {

Time::Instant steady_now()
{
	const auto since_origin = std::chrono::steady_clock::now().time_since_epoch();
	return Time::Instant(std::chrono::duration_cast<std::chrono::microseconds>(since_origin).count());
}

} // namespace Vyn::DemoScene::Detail
