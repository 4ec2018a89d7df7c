/*
 * Counts each requested pulse, then passes it to the installed device if there is one.
 */
#include "sdk/haptics/haptics.h"

#include <utility>

namespace sdk {
namespace {

int pulseCount = 0;
// Built on first use, so it is ready even for a caller that runs during static initialisation.
Haptics::Device& CurrentDevice() {
  static Haptics::Device device;
  return device;
}

}  // namespace

void Haptics::MediumImpact() {
  ++pulseCount;
  if (const Device& device = CurrentDevice()) device();
}

int Haptics::pulses() { return pulseCount; }

void Haptics::ResetPulses() { pulseCount = 0; }

void Haptics::SetDevice(Device device) { CurrentDevice() = std::move(device); }

}  // namespace sdk
