// The clock of frame steps and pacing.
#pragma once

#include "core/time_instant.h"

namespace Vyn::DemoScene::Detail {

// A monotonic count of microseconds from an unspecified origin (never zero in
// practice): it goes on at the same rate when the system clock is set.
Time::Instant steady_now();

} // namespace Vyn::DemoScene::Detail
