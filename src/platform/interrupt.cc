// Not built yet.
#include "platform/interrupt.h"

namespace vorkel::platform {

void InstallInterruptHandlers() {}
int PendingInterrupt() { return 0; }
void ThrowIfInterrupted() {}

}  // namespace vorkel::platform
