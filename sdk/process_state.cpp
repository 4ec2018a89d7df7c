/*
 * Resets the engine first, then gives analytics default options, zeroes the pulse count and
 * removes the haptic device.
 */
#include "sdk/process_state.h"

#include "sdk/analytics/analytics_service.h"
#include "sdk/haptics/haptics.h"

namespace sdk {

void ResetProcessState(engine::Templates templates) {
  engine::ResetProcessState(templates);
  AnalyticsService::Shared().Configure(ServiceOptions{});
  Haptics::ResetPulses();
  Haptics::SetDevice({});
}

}  // namespace sdk
