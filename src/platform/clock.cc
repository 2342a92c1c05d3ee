// Not built yet.
#include "platform/clock.h"

namespace vorkel::platform {

TimeOfDay SystemClock::Now() { return {}; }
void SystemClock::Delay(int) {}

}  // namespace vorkel::platform
